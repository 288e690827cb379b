// «Параметры теста»: the test's name and every option of its "Test" element, each with
// a short explanation.
#pragma once

#include <windows.h>

#include "editor/TestTree.h"

// Shows the dialog over owner with the options of the test's root; OK puts what was
// chosen into it and returns true. Values are taken as typed: the check tells what it
// does not allow.
bool AskTestOptions(HWND owner, TestNode& test);

// The value a switch leaves in the attribute, none when the attribute goes.
std::wstring SwitchValue(const std::wstring& before, bool checked);

// "Marks" from the three thresholds as typed: they joined by spaces, none when all are blank.
std::wstring MarksValue(const std::wstring& five, const std::wstring& four, const std::wstring& three);
