// A window on one page of a cube's cells, or on the values of one of its dimensions. ICubeData::GetCursor makes it and
// keeps it in the cube's data object, until the frame that it was made for is gone.
#pragma once

#include "cube/component_base.h"
#include "include/cube/cube_data.h"
#include "include/vncore.h"

class CCube;
class CEdgeNode;

// The code of a data manager's type bit; E_FAIL and 0 for any other number.
HRESULT TypeCodeOf(unsigned typeBits, long* code);

// What a cursor shows.
struct CursorSubject
{
    static constexpr short CELLS = -1;

    short edge = CELLS;
    long index = 0; // the page of the cells, or the dimension on the edge; from 1

    bool operator==(const CursorSubject&) const = default;
};

class CCubeCursor : public CCubeComponentBase
{
public:
    CCubeCursor(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    // Null for an object that is no cursor.
    static CCubeCursor* From(IComponent* object);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) override;

    // A cursor on cells takes the handle over; the one on a dimension stays the node's. `rows` are the cells of the
    // DDC's first edge, `columns` those of its second.
    void Attach(CCube& cube, const CursorSubject& subject, DM_HANDLE handle, long rows, long columns);
    const CursorSubject& Subject() const { return m_subject; }

    // False once the data manager's cursor is no longer the one that was read.
    bool IsCurrent();

    // Lets go of the handle and leaves the data object, which may destroy this.
    void Drop();

    HRESULT GetValue(long row, long column, short mode, VARIANT* value);

protected:
    ~CCubeCursor() override;

private:
    bool ShowsCells() const { return m_subject.edge == CursorSubject::CELLS; }
    CEdgeNode* Node();
    HRESULT FindValueOfElement(long row, long element, long& value);
    void ReleaseHandle();

    CCube* m_cube = nullptr; // not counted: the cube drops its cursors before it goes
    CursorSubject m_subject;
    DM_HANDLE m_handle = 0;
    long m_rows = 0;
    long m_columns = 0;
};
