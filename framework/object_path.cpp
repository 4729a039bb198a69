#include "framework/object_path.h"

#include "framework/module_app.h"
#include "framework/properties.h"

namespace
{
std::string StringOf(IComponent* object, UINT which)
{
    const char* text = nullptr;
    return object && object->GetString(which, &text) && text ? text : "";
}

// `classPart` is a class name, or a class name, a comma and the file of its library.
IComponent* FindOrLoadClass(const std::string& classPart)
{
    IEnvironment* environment = HostEnvironment();
    if (!environment || classPart.empty())
        return nullptr;

    const size_t comma = classPart.find(',');
    const bool hasModule = comma != std::string::npos && comma != 0;
    const std::string name = hasModule ? classPart.substr(0, comma) : classPart;
    const std::string module = hasModule ? classPart.substr(comma + 1) : "";

    IComponent* classObject = nullptr;
    if (environment->FindClass(name.c_str(), &classObject))
        return classObject;
    if (module.empty())
        return nullptr;
    environment->LoadModule(module.c_str());
    return environment->FindClass(name.c_str(), &classObject) ? classObject : nullptr;
}
} // namespace

CObjectPath::Parts CObjectPath::SplitParts() const
{
    const size_t first = m_text.find(';');
    if (first == std::string::npos)
        return {};
    const size_t last = m_text.rfind(';');
    const size_t classLength = last > first ? last - first - 1 : 0;
    return {m_text.substr(0, first), m_text.substr(first + 1, classLength), m_text.substr(last + 1)};
}

void CObjectPath::JoinParts(const Parts& parts)
{
    m_text = parts.name + ';' + parts.className + ';' + parts.parent;
}

void CObjectPath::SetPart(std::string Parts::*part, std::string_view text)
{
    Parts parts = SplitParts();
    parts.*part = text;
    JoinParts(parts);
}

void CObjectPath::FromObject(IComponent* object)
{
    IComponent* classObject = nullptr;
    IComponent* parent = nullptr;
    if (object)
    {
        object->GetClass(&classObject);
        object->GetParent(&parent);
    }

    Parts parts{StringOf(object, STRING_NAME), StringOf(classObject, STRING_NAME)};
    if (const std::string module = StringOf(classObject, STRING_MODULE_FILE); !module.empty())
        parts.className += ',' + module;
    if (parent != classObject)
        parts.parent = StringOf(parent, STRING_QUALIFIED_NAME);
    JoinParts(parts);
}

BOOL CObjectPath::Resolve(IComponent** object) const
{
    *object = nullptr;
    const Parts parts = SplitParts();
    // Stored paths may still hold the edge node's earlier class name.
    IComponent* classObject = FindOrLoadClass(parts.className == "EdgeComponent" ? "EdgeNode" : parts.className);

    const bool hasParent = !parts.parent.empty();
    DWORD flags = CREATE_NAMED | CREATE_FROM_PATH | (hasParent ? CREATE_WITH_PARENT_PATH : 0);
    ComPtr<IComponent> created;
    if (!classObject || !classObject->CreateInstance(&flags, created.Put()) || !CompSetName(created.Get(), parts.name))
        return FALSE;
    if (hasParent && !CompSetStringAt(created.Get(), PROPINDEX_PATH, m_text))
        return FALSE;
    *object = created.Detach();
    return TRUE;
}
