/*
 * Loads the class list and supports name completion: one function picks the name to offer, another
 * tells whether its added part is still selected.
 */
#include "ui/LearnerNames.h"

#include "common/Files.h"
#include "common/Folders.h"
#include "common/WholeFile.h"

namespace {

bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& start)
{
    return text.size() >= start.size() && IsSameName(text.substr(0, start.size()), start);
}

}  // namespace

ClassList ReadClassList() { return ParseClassList(ReadFileBytes(GetProgramFolder() + kClassListFile)); }

const std::wstring* CompletionOf(const std::vector<std::wstring>& names, const std::wstring& typed)
{
    if (typed.empty())
        return nullptr;
    // The first match in list order wins; an equally long name would add nothing.
    for (const std::wstring& name : names)
        if (name.size() > typed.size() && StartsWithIgnoringCase(name, typed))
            return &name;
    return nullptr;
}

bool IsCompletionNotTaken(const std::wstring& shown, std::size_t selectionStart, std::size_t selectionEnd,
                          const std::wstring& offered, std::size_t typedLength)
{
    // With 2 characters typed and a 6-character offer, the selection must run from 2 to 6.
    return !offered.empty() && shown == offered && typedLength < shown.size() && selectionStart == typedLength &&
           selectionEnd == shown.size();
}
