// How the messages of Testpack's check name a question, an answer and a place of the
// source.
#pragma once

#include <cstddef>
#include <string>

#include "packer/XmlMistakes.h"

// How every message about a question begins: "Вопрос N", N from 1.
std::wstring QuestionPlace(std::size_t number);

// A name in double quotes, as Testpack's messages show it.
std::wstring Quoted(const std::wstring& text);

// "Вопрос N, ответ M".
std::wstring AnswerPlace(std::size_t question, std::size_t answer);

// A message about what stands at a place of the source, led by its line and column and
// by the element's label when there is one.
std::wstring PlaceMessage(SourcePosition at, const std::wstring& label, const std::wstring& text);

// Where the walk stands among the children of an element: before its first counted
// child, or after the last one.
std::wstring PlaceAmong(const std::wstring& parent, const wchar_t* childWord, std::size_t counted);
