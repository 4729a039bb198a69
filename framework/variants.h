// Conversions between OLE automation values and the plain values that components work with.
// None fails loudly: a null VARIANT, an array or a type that is not handled gives 0, -1, an empty text or null.
#pragma once

#include <string>
#include <vector>

#include "include/component.h"

// These follow a VT_BYREF argument to its value. The numeric ones take VT_I2, VT_I4 and VT_BOOL.
BOOL VarToBool(const VARIANT* value);
short VarToShort(const VARIANT* value);
long VarToLong(const VARIANT* value);

// A number as it is; a text is looked up among the object's items of that kind.
short VarToIndex(IComponent* object, UINT kind, const VARIANT* value);

// These two also follow VT_BYREF | VT_VARIANT. VarToDouble takes VT_R4 and VT_R8 as well.
short VarRefToShort(const VARIANT* value);
double VarToDouble(const VARIANT* value);

// All calls of these two share one buffer: copy the text before the next.
const char* VarToString(const VARIANT* value);
const char* VarToStringOrNull(const VARIANT* value); // null in place of an empty text

// The component behind a VT_DISPATCH, borrowed.
IComponent* VarToComponent(const VARIANT* value);

// Whatever object a VT_DISPATCH or VT_UNKNOWN holds, a component or not, borrowed; null for anything else.
IUnknown* VarToObject(const VARIANT* value);

// `out` is overwritten, not cleared. True when a BSTR was made, which a null text does not get.
BOOL StringToVariant(const char* text, VARIANT* out);

// `out` only borrows the object's IDispatch: it must not be cleared.
BOOL ComponentToVariant(IUnknown* object, VARIANT* out);

// The value of an optional argument that was left out. Answers `out`.
VARIANT* MissingVariant(VARIANT* out);
bool IsMissingVariant(const VARIANT* value);

// -1, 0 or 1; VAR_NOT_COMPARABLE when the types differ or have no order.
constexpr int VAR_NOT_COMPARABLE = -2;
int VarCompare(const VARIANT* a, const VARIANT* b);

// A new array of BSTR for the caller, null on failure. Empty pieces are kept: n separators give n + 1 elements.
SAFEARRAY* SplitToSafeArray(const char* text, char separator);
SAFEARRAY* SplitToSafeArrayStr(const char* text, const char* separator);

// The elements of an array of BSTR; none for a null array or one of another type.
std::vector<std::string> SafeArrayTexts(SAFEARRAY* array);

// A new BSTR for the caller; null for an array without elements.
BSTR JoinSafeArray(SAFEARRAY* array, char separator);
BSTR JoinSafeArrayStr(SAFEARRAY* array, const char* separator);

// Joins the two elements of each pair with `first`, and the pairs with `second`. An empty separator is replaced by the
// other one, and by ";" when both are empty.
BSTR JoinSafeArrayPairs(SAFEARRAY* array, const char* first, const char* second);
