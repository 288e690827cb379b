// How the messages of Testpack's check name a question, an answer and a place of the
// source.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "packer/XmlMistakes.h"

// How every message about a question begins: "Вопрос N", N from 1.
std::wstring QuestionPlace(std::size_t number);

// A name in double quotes, as Testpack's messages show it.
std::wstring Quoted(const std::wstring& text);

// How the check's messages name a question by its number from 1: QuestionPlace, or with
// what else the teacher needs to find it.
using QuestionNaming = std::function<std::wstring(std::size_t number)>;

// The question so named, then ", ответ M".
std::wstring AnswerPlace(const std::wstring& question, std::size_t answer);

// A message about what stands at a place of the source, led by its line and column and
// by the element's label when there is one.
std::wstring PlaceMessage(SourcePosition at, const std::wstring& label, const std::wstring& text);

// Where the walk stands among the children of an element: before its first counted
// child, or after the last one.
std::wstring PlaceAmong(const std::wstring& parent, const wchar_t* childWord, std::size_t counted);
