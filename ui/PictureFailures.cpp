/*
 * Collects picture failures in one process-wide list until they are taken, and composes the
 * message from the batch the caller hands over.
 */
#include "ui/PictureFailures.h"

#include <utility>

#include "common/ErrorBox.h"

namespace {

std::vector<PictureFailure> g_pictureFailures;

}  // namespace

void NotePictureFailure(const std::wstring& path, const CError& error) { g_pictureFailures.push_back({path, error}); }

// The exchange leaves an empty list behind, so a failure is handed out once and later ones start a
// new batch.
std::vector<PictureFailure> TakePictureFailures() { return std::exchange(g_pictureFailures, {}); }

std::wstring ComposePictureFailureText(const std::wstring& question, const std::vector<PictureFailure>& failures)
{
    std::wstring text;
    for (const PictureFailure& failure : failures)
        text += ComposeFileFailureText(L"Не удается показать рисунок к вопросу «" + question + L"»", failure.path,
                                       failure.error) +
                L"\n";
    return text + L"Вместо рисунка показана рамка с именем файла; на вопрос можно ответить.";
}
