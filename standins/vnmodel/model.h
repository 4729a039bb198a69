// The state behind the model library's objects.
#pragma once

#include <string>

#include "standins/vnmodel/object_store.h"
#include "standins/vnmodel/unchecked.h"

namespace model
{

constexpr dm::Reporter report{DMMODULE_MODEL};

enum Message : WORD
{
    MSG_NO_SUCH_DIMENSION = 1,
    MSG_NO_SUCH_VARIABLE,
    MSG_NOT_DIMENSION,
    MSG_NOT_VARIABLE,
    MSG_NOT_INDEX_LIST,
    MSG_VALUE_GONE,
};

inline DM_HANDLE Fail(Message message, DMERR_LOCATION location)
{
    report.Argument(message, location, DMERR_MODEL);
    return 0;
}

// A dimension, a variable or an expression.
struct Term
{
    std::string text;   // as the server knows it
    bool local = false; // the variable dimension, or an expression
    DMRec* formula = nullptr;
    DMRec* group = nullptr; // the list that was made with the expression
};

struct IndexList
{
    DM_HANDLE dimension = 0;
    std::vector<LONG> values; // positions; in the variable dimension, handles
    bool filled = false;
};

extern ObjectStore<Term> dimensions;
extern ObjectStore<Term> variables;
extern ObjectStore<IndexList> indexLists;

extern const DMClassMethods DIMENSION_METHODS;
extern const DMClassMethods VARIABLE_METHODS;
extern const DMClassMethods INDEX_LIST_METHODS;

short WINAPI TakeReplyValue(DMRec* target, LONG a, LONG b, short operation);

// Takes a variable that is going out of the index lists.
void ForgetVariable(DM_HANDLE variable);

} // namespace model
