#include "cube/selector_argument.h"

#include "cube/messages.h"
#include "framework/objects.h"
#include "framework/variants.h"
#include "include/selector.h"

ComPtr<IComponent> TakeSelector(VARIANT* given, WORD location)
{
    // A client that passes the wrong object hears of it, rather than being shown a new selector in its place.
    IUnknown* object = VarToObject(given);
    if (!object)
    {
        ComPtr<IComponent> made = CompCreate(CLASSID_SELECTOR, "Selector");
        if (!made)
            PushCubeError(MSG_CANNOT_CREATE_OBJECT, location);
        return made;
    }
    ComPtr<IComponent> selector = ComPtr<IComponent>::Query(object, IID_IComponent);
    if (!selector || !ComPtr<IUnknown>::Query(object, IID_ISelector))
        return Failed(MSG_NOT_A_SELECTOR, location + 1);
    return selector;
}
