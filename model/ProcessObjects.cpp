#include "model/ProcessObjects.h"

Test g_test;
TestsManager g_catalogue;
Results g_results;

const std::wstring g_triesLabel = L"Всего попыток:        ";
const std::wstring g_questionsLabel = L"Всего вопросов:       ";
const std::wstring g_rightLabel = L"Правильных ответов:   ";
const std::wstring g_wrongLabel = L"Неправильных ответов: ";
const std::wstring g_answerButtonText = L"Ответить";

const std::wstring g_searchAll = L"*";
const std::wstring g_testExtension = L".tst";
