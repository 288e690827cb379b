#include "packer/GiftNotes.h"

#include "common/Error.h"
#include "xml/XmlEnumerator.h"

namespace {

const std::wstring kNoteStart = L"// Examdesk: ";

}  // namespace

std::wstring GiftNoteLine(const std::wstring& element, const BankAttributes& attributes)
{
    return kNoteStart + L"<" + element + AttributesXml(attributes) + L"/>";
}

std::optional<GiftNote> ReadGiftNote(const std::wstring& line, std::size_t number)
{
    const std::wstring text = Trimmed(line);
    if (text.rfind(kNoteStart, 0) != 0)
        return std::nullopt;
    // The element is read by the parser that reads the test file, so that a value
    // reads back exactly as the test file would hold it.
    XmlElement element;
    try {
        XmlEnumerator enumerator;
        enumerator.LoadText(text.substr(kNoteStart.size()));
        if (!enumerator.GetRoot(element))
            Refuse(L"нет элемента");
    } catch (const CError& error) {
        RefuseLine(number, L"заметка «" + kNoteStart + L"» не читается как элемент XML: " + error.GetFullText());
    }
    GiftNote note{element.name, {}};
    for (const auto& [name, value] : element.attributes)
        note.attributes.emplace_back(name, value);
    return note;
}
