; The Windows installer: 64-bit, Unicode, in Russian. Built by scripts/build_windows.sh:
;   makensis -DVERSION=1.0 -DSTAGE=<portable folder> -DFILES=<file list .nsh> -DOUTFILE=<setup.exe>
;            -DICON=<.ico>
; Installs for all users into Program Files, with a Start-menu entry, a desktop shortcut
; when the user asks for one, and an uninstaller. "/S" installs silently; "/D=PATH" (last on
; the command line, unquoted even with spaces) chooses the folder.
;
; FILES lists the portable folder's files by name (KT_FILE folder name) and its folders,
; deepest first (KT_FOLDER folder): the installer writes exactly these, and the uninstaller
; removes exactly these, and a folder only when nothing else is left in it. A lab's own files
; in the program's folder (a protocol saved beside an example, say) stay, and so does the
; journal in the user's %APPDATA%.
;
; Nothing is replaced while the program runs: Windows keeps a running program's files, so an
; install over it would mix two versions. The installer asks for the program to be closed;
; in silent mode it writes why to standard error and exits with code 2, having changed nothing.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; A file that cannot be written stops the install rather than being skipped.
AllowSkipFiles off

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define APP_NAME "Kestrin Tolvane"
!define APP_EXE "kestrin-tolvane.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\kestrin-tolvane"

Name "ПО ${APP_NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP_NAME}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP_NAME} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${APP_EXE}"
; The lab verifies every installation: the finish page offers the installation check, whose
; verdict stays in its console window and whose record goes to the documents folder.
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Проверить установку (протокол — в папке «Документы»)"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION VerifyInstallation

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

!macro KT_NOTHING FOLDER
!macroend

; $0: the first of the program's files at $INSTDIR that cannot be opened for writing (a
; running program holds it), or "" when none can be found.
!macro KT_CHECK_FILE FOLDER NAME
  ${If} $0 == ""
  ${AndIf} ${FileExists} "$INSTDIR${FOLDER}\${NAME}"
    ClearErrors
    FileOpen $1 "$INSTDIR${FOLDER}\${NAME}" a
    ${If} ${Errors}
      StrCpy $0 "$INSTDIR${FOLDER}\${NAME}"
    ${Else}
      FileClose $1
    ${EndIf}
  ${EndIf}
!macroend

; Writes $R0 and a line end to standard error, as UTF-8, when there is one (a console, a file
; or a pipe that the installer was started with).
!macro KT_WRITE_ERROR un
Function ${un}WriteError
  System::Call 'kernel32::AttachConsole(i -1)'
  System::Call 'kernel32::GetStdHandle(i -12) p .r1'
  ${If} $1 != 0
  ${AndIf} $1 != -1
    StrCpy $R1 "$R0$\r$\n"
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w R1, i -1, p 0, i 0, p 0, p 0) i .r2'
    System::Alloc $2
    Pop $3
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w R1, i -1, p r3, i r2, p 0, p 0)'
    IntOp $2 $2 - 1
    System::Call 'kernel32::WriteFile(p r1, p r3, i r2, *i 0, p 0)'
    System::Free $3
  ${EndIf}
FunctionEnd
!macroend
!insertmacro KT_WRITE_ERROR ""
!insertmacro KT_WRITE_ERROR "un."

; Stops with exit code 2, having changed nothing, while the program runs and the user does
; not close it (in silent mode: at once).
!macro KT_REFUSE_WHILE_RUNNING un
Function ${un}RefuseWhileRunning
  retry:
    StrCpy $0 ""
    !define KT_FILE "!insertmacro KT_CHECK_FILE"
    !define KT_FOLDER "!insertmacro KT_NOTHING"
    !include "${FILES}"
    !undef KT_FILE
    !undef KT_FOLDER
    ${If} $0 == ""
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Программа ${APP_NAME} запущена: файл $0 занят.$\r$\nЗакройте программу и нажмите «Повтор»." \
      /SD IDCANCEL IDRETRY retry
  StrCpy $R0 "Программа ${APP_NAME} запущена (файл $0 занят): закройте её и повторите. Ничего не изменено."
  Call ${un}WriteError
  SetErrorLevel 2
  Quit
FunctionEnd
!macroend
!insertmacro KT_REFUSE_WHILE_RUNNING ""
!insertmacro KT_REFUSE_WHILE_RUNNING "un."

!macro KT_INSTALL_FILE FOLDER NAME
  SetOutPath "$INSTDIR${FOLDER}"
  File "${STAGE}${FOLDER}\${NAME}"
!macroend

!macro KT_REMOVE_FILE FOLDER NAME
  Delete "$INSTDIR${FOLDER}\${NAME}"
!macroend

!macro KT_REMOVE_FOLDER FOLDER
  RMDir "$INSTDIR${FOLDER}"
!macroend

Section "Программа" SecProgram
  SectionIn RO
  SetRegView 64
  Call RefuseWhileRunning
  !define KT_FILE "!insertmacro KT_INSTALL_FILE"
  !define KT_FOLDER "!insertmacro KT_NOTHING"
  !include "${FILES}"
  !undef KT_FILE
  !undef KT_FOLDER
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\${APP_NAME}"
  CreateShortcut "$SMPROGRAMS\${APP_NAME}\ПО ${APP_NAME}.lnk" "$INSTDIR\${APP_EXE}"
  CreateShortcut "$SMPROGRAMS\${APP_NAME}\Удалить ${APP_NAME}.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "ПО ${APP_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${APP_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP_EXE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Unchecked by default: a desktop shortcut only when the user asks for one.
Section /o "Ярлык на рабочем столе" SecDesktop
  SetShellVarContext all
  CreateShortcut "$DESKTOP\ПО ${APP_NAME}.lnk" "$INSTDIR\${APP_EXE}"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "Программа, инструмент командной строки и примеры файлов."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "Ярлык программы на рабочем столе."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Программа работает только в 64-разрядной Windows."
    Abort
  ${EndIf}
  SetRegView 64
FunctionEnd

Section "Uninstall"
  SetRegView 64
  Call un.RefuseWhileRunning
  SetShellVarContext all
  Delete "$DESKTOP\ПО ${APP_NAME}.lnk"
  Delete "$SMPROGRAMS\${APP_NAME}\ПО ${APP_NAME}.lnk"
  Delete "$SMPROGRAMS\${APP_NAME}\Удалить ${APP_NAME}.lnk"
  RMDir "$SMPROGRAMS\${APP_NAME}"
  ; Only what the installer put there, by name; the journal lives in the user's %APPDATA%.
  !define KT_FILE "!insertmacro KT_REMOVE_FILE"
  !define KT_FOLDER "!insertmacro KT_REMOVE_FOLDER"
  !include "${FILES}"
  !undef KT_FILE
  !undef KT_FOLDER
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

Function VerifyInstallation
  Exec '"$SYSDIR\cmd.exe" /k ""$INSTDIR\kestrin-tolvane-cli.exe" verify-installation"'
FunctionEnd
