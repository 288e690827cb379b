// Identifiers of the resources and commands of Examdesk; the resource script reads them too.
#pragma once

#define IDS_APP_TITLE 103
#define IDD_ABOUTBOX 103
#define IDM_ABOUT 104
#define IDM_EXIT 105
// "Справка" and F1: the guide.
#define IDM_GUIDE 106
#define IDI_EXAMDESK 107
#define IDI_SMALL 108
#define IDC_EXAMDESK 109
// The keys that scroll the test screen: PgUp, PgDn, Ctrl+Home and Ctrl+End.
#define IDM_PAGE_UP 110
#define IDM_PAGE_DOWN 111
#define IDM_SCREEN_TOP 112
#define IDM_SCREEN_BOTTOM 113
#define IDD_SIGNIN 129
#define IDC_ABOUT_ICON 2
#define IDC_USERNAME 1000
// The dialog that asks for a test's password, its prompt and its field.
#define IDD_PASSWORD 130
#define IDC_PASSWORD 1001
#define IDC_PASSWORD_PROMPT 1002

// The "Ответить" push button of the test screen.
#define IDC_ANSWER_BUTTON 400
// The push button of a finished run that opens the review of its mistakes.
#define IDC_MISTAKES_BUTTON 401
// The radio button of the first answer of the question on screen; answer n is
// IDC_FIRST_ANSWER + n - 1.
#define IDC_FIRST_ANSWER 15001
#define IDC_LAST_ANSWER 15999
// The field a word or a number is typed in.
#define IDC_ANSWER_FIELD 14001
// The drop-down list of the first row of a matching or an order; row n is
// IDC_FIRST_LIST + n - 1.
#define IDC_FIRST_LIST 16001
#define IDC_LAST_LIST 16999

// The "Тесты" popup is 10000 itself; its items are 10001 to 10999.
#define IDM_TESTS 10000
#define IDM_LAST_TEST 10999
