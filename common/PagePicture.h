// A picture carried inside a web page, so that the page needs no file beside it.
#pragma once

#include <string>

#include "common/Utf8Out.h"

// An answer's bitmap as an image of the page (of the class "answer"), its file's name as
// its text, or that name alone, «картинка «…»», where the bytes could not be carried.
void AppendPagePicture(Utf8Out& page, const std::wstring& name, const std::string& bitmap);
