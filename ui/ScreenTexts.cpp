/*
 * Holds the test screen's wording, each counter label padded with spaces to 22 characters.
 */
#include "ui/ScreenTexts.h"

const std::wstring g_triesLabel = L"Всего попыток:        ";
const std::wstring g_questionsLabel = L"Всего вопросов:       ";
const std::wstring g_rightLabel = L"Правильных ответов:   ";
const std::wstring g_wrongLabel = L"Неправильных ответов: ";
const std::wstring g_answerButtonText = L"Ответить";
