// Names an object by a text of the form "name;class[,module];parent", and creates the object that a text names.
#pragma once

#include <string>
#include <string_view>

#include "include/component.h"

class CObjectPath
{
public:
    CObjectPath() = default;
    explicit CObjectPath(std::string_view text) : m_text(text) {}

    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text) { m_text = text; }

    // A text without ';' has three empty parts. The class includes its module.
    std::string GetName() const { return SplitParts().name; }
    std::string GetClass() const { return SplitParts().className; }
    std::string GetParent() const { return SplitParts().parent; }

    void SetName(std::string_view name) { SetPart(&Parts::name, name); }
    void SetClass(std::string_view className) { SetPart(&Parts::className, className); }
    void SetParent(std::string_view parent) { SetPart(&Parts::parent, parent); }

    void FromObject(IComponent* object);

    // Loads the class's module when the run time does not know the class. The caller receives one reference.
    BOOL Resolve(IComponent** object) const;

private:
    struct Parts
    {
        std::string name;
        std::string className;
        std::string parent;
    };

    Parts SplitParts() const;
    void JoinParts(const Parts& parts);
    void SetPart(std::string Parts::*part, std::string_view text);

    std::string m_text;
};
