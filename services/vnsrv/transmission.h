// A transmission is a script that was sent, with what came back for it. It owns the script, the response, and a given
// list of cursors; the record after its own is its response list.
#pragma once

#include "services/vnsrv/library.h"

struct XMIT_REC_struct
{
    RecRef database;
    RecRef given; // receives the reply in the place of a data list
    RecRef script;
    WORD sequenceNumber;
    WORD creatorValue;
    LONG window; // a window handle has 32 significant bits on every build
    WORD translate;
};

struct RESPONSE_REC_struct
{
    RecRef log;
    RecRef data;
};

namespace vdm
{

// Bits of a transmission's `info` word.
constexpr WORD XMIT_STATE_MASK = 0x00F0;
constexpr WORD XMIT_REPLY_FAILED = 0x0080;
constexpr WORD XMIT_IN_PROGRAM = 0x0100;
constexpr WORD XMIT_NO_RESPONSE = 0x0200;

inline XMIT_REC_struct& TransmissionData(const DMRec* transmission)
{
    return *dm::DataOf<XMIT_REC_struct>(transmission);
}

inline DMRec* ResponseListOf(const DMRec* transmission)
{
    return transmission->After();
}

inline bool IsCursorList(const DMRec* object)
{
    return object && object->Class() == DMCLASS_HANDLELIST && BDM_HandleListGetRestrict(object) == DMCLASS_CURSOR;
}

// Ends the transmission's use of its given object, and answers that object.
DMRec* ReleaseGivenObject(DMRec* transmission);

// Sends the script, behind the task's deferred lines, and reads the reply. False when the transmission is not to be
// kept.
bool Send(DMRec* transmission);

// Gives the transmission its response, which takes over the log and the data.
void AddResponse(DMRec* transmission, dm::OwnedRecord log, dm::OwnedRecord data);

} // namespace vdm
