; The setup of Examdesk: the class's part (Examdesk, the tests and the learners' guide) and
; the teacher's part (the teacher's programs and the whole guide), both into the folder the
; teacher chooses, typically a shared folder of the school's server that every classroom
; computer opens. The build defines VERSION, VERSION_NUMBERS, ICON, PARTS (the files of
; each part, made from the build's one list of them) and OUTFILE.
;
; Silent: "setup.exe /S /D=\\server\share\7Б" installs both parts into that folder (/D last,
; without quotes even when the path holds spaces); "Удалить Examdesk.exe /S" removes them.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include MUI2.nsh

Name "Examdesk ${VERSION}"
OutFile "${OUTFILE}"
; The learners' results are written into the program folder: it must be a folder every
; learner may write to, which Program Files is not.
InstallDir "C:\Examdesk"
InstallDirRegKey HKCU "Software\Examdesk" "ClassFolder"
RequestExecutionLevel user
BrandingText "Examdesk ${VERSION}"

!define UNINSTALLER "Удалить Examdesk.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Examdesk"
!define MENU_FOLDER "$SMPROGRAMS\Examdesk"
; InstallClassFiles, RemoveClassFiles, InstallTeacherFiles, RemoveTeacherFiles
!include "${PARTS}"

; The version resource names no copyright holder.
!pragma warning disable 9100
VIProductVersion "${VERSION_NUMBERS}"
VIFileVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=1049 "ProductName" "Examdesk"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка Examdesk"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_COMPONENTSPAGE_TEXT_TOP "Обе части ставятся в одну папку класса. «Класс» — Examdesk, тесты и справка для учащихся; «Учитель» — Testpack, Gradebook, Scorepeek, руководство и ярлыки в меню «Пуск» этого компьютера."
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_DIRECTORYPAGE_TEXT_TOP "Папка класса: в ней будут Examdesk, тесты и файлы истории учащихся. Выберите общую папку на сервере школы, в которую каждый учащийся может записывать, например \\СЕРВЕР\Examdesk\7Б."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Папка класса"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section "Класс" SectionClass
  !insertmacro InstallClassFiles
  CreateShortcut "$DESKTOP\Examdesk.lnk" "$INSTDIR\Examdesk.exe"
SectionEnd

Section "Учитель" SectionTeacher
  !insertmacro InstallTeacherFiles
  CreateDirectory "${MENU_FOLDER}"
  ; Gradebook started from a shortcut has a console of its own: it opens the page it wrote.
  CreateShortcut "${MENU_FOLDER}\Журнал класса.lnk" "$INSTDIR\Gradebook.exe" '"$INSTDIR"' "$INSTDIR\Gradebook.exe"
SectionEnd

Section "-Uninstaller"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateDirectory "${MENU_FOLDER}"
  CreateShortcut "${MENU_FOLDER}\Удалить Examdesk.lnk" "$INSTDIR\${UNINSTALLER}"
  WriteRegStr HKCU "Software\Examdesk" "ClassFolder" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Examdesk ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${UNINSTALLER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the setup put there goes: the learners' statistics files, the class list, the
; Tests folder and the class's journals stay, and so does the folder that holds them.
Section "Uninstall"
  !insertmacro RemoveClassFiles
  !insertmacro RemoveTeacherFiles
  Delete "$DESKTOP\Examdesk.lnk"
  Delete "${MENU_FOLDER}\Журнал класса.lnk"
  Delete "${MENU_FOLDER}\Удалить Examdesk.lnk"
  RMDir "${MENU_FOLDER}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Examdesk"
SectionEnd
