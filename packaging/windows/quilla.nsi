; The Windows installer: a per-user install that needs no administrator rights,
; into %LOCALAPPDATA%\Programs\Quilla, so that the data folder is
; %APPDATA%\Quilla. Start-menu and desktop shortcuts; an uninstaller that
; removes the files it installed and nothing else: the companion's tellu.exe,
; which users put beside quilla.exe, other files in the folder and the user's
; pattern in %APPDATA%\Quilla stay. Silent with /S.
;
; makensis -INPUTCHARSET UTF8
;          -DPROGRAM_FOLDER=<folder holding quilla.exe and what it needs>
;          -DUNINSTALL_LIST=<its files as Delete lines, then its subfolders
;                            as RMDir lines, deepest first>
;          -DICON=<quilla.ico> -DVERSION=<21.00> -DOUT_FILE=<installer.exe> quilla.nsi

Unicode true
; A 64-bit program: a 32-bit installer would install it where 64-bit Windows
; (and a 64-bit Wine) keeps 32-bit programs.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quilla"

Name "Quilla ${VERSION}"
OutFile "${OUT_FILE}"
; The folder's name is the data folder's name.
InstallDir "$LOCALAPPDATA\Programs\Quilla"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\quilla.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

Section "Quilla"
  SetOutPath "$INSTDIR"
  File /r "${PROGRAM_FOLDER}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Quilla.lnk" "$INSTDIR\quilla.exe"
  CreateShortcut "$DESKTOP\Quilla.lnk" "$INSTDIR\quilla.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quilla"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Orvanet"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quilla.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Quilla.lnk"
  Delete "$DESKTOP\Quilla.lnk"
  ; The installed files by name, never the folder as a whole: an install with
  ; /D= may share its folder with other programs' files. The pattern lives in
  ; %APPDATA%\Quilla and stays.
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ${If} ${FileExists} "$INSTDIR\*.*"
    DetailPrint "Quilla が入れたもの以外のファイルがあるため、フォルダ $INSTDIR は残しました"
    MessageBox MB_OK|MB_ICONINFORMATION \
      "Quilla のファイルを削除しました。$\r$\n$\r$\n次のフォルダには Quilla が入れたもの以外のファイルがあるため、フォルダは残しました：$\r$\n$INSTDIR" \
      /SD IDOK
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
