; The setup program of Kivrel for 64-bit Windows. It installs kivrel.exe into
; Program Files\Kivrel, puts the entry "Kivrel" into the Start menu of all users and registers the
; uninstaller with Windows; the uninstaller takes back exactly these, and nothing else.
;
; The build passes, with -D: VERSION (the project's), VERSION_QUAD (the same as four numbers, for
; the version resource), PROGRAM (kivrel.exe), ICON (its icon), NOTICE (the notice page) and
; COPYRIGHT_NSH (the publisher and copyright line, both made from packaging/copyright), OUTFILE,
; and with a source date, STAMP (a command that dates a Windows program by it).

Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma
; The installed files are dated when they are installed, not when they were built: the setup
; program holds no build time.
SetDateSave off
; NSIS dates the setup program by its own stub; it takes the source date instead. The
; uninstaller is written from the setup program's own header, and so takes that date too.
!ifdef STAMP
  !finalize '${STAMP} "%1"' = 0
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include x64.nsh
!include "${COPYRIGHT_NSH}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kivrel"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\Kivrel.lnk"

Name "Kivrel"
Caption "Kivrel ${VERSION} installieren"
UninstallCaption "Kivrel entfernen"
BrandingText "Kivrel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Kivrel"
RequestExecutionLevel admin

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_LICENSEPAGE_TEXT_TOP "Bitte lesen Sie den Hinweis zur Weitergabe."
!insertmacro MUI_PAGE_LICENSE "${NOTICE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; The setup program's version resource says what kivrel.exe's says.
VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "Kivrel"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Installationsprogramm für Kivrel"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "${COPYRIGHT}"

; This 32-bit program writes into the 64-bit registry and the Start menu of all users, as the
; 64-bit Program Files folder belongs to all of them.
!macro UseMachineWide
  SetRegView 64
  SetShellVarContext all
!macroend

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Kivrel läuft nur auf 64-Bit-Windows." /SD IDOK
    Abort
  ${EndIf}
  !insertmacro UseMachineWide
  ; An installed Kivrel is replaced where it is, unless /D names another folder.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $INSTDIR == "$PROGRAMFILES64\Kivrel"
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro UseMachineWide
FunctionEnd

Section
  ; An installed Kivrel goes first, by its own uninstaller, so that nothing of it stays behind
  ; beside the new one. Run in place (_?=), the uninstaller waits and leaves itself.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
    Delete "$0\${UNINSTALLER}"
    RMDir "$0"
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "/oname=kivrel.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\kivrel.exe" "" "$INSTDIR\kivrel.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Kivrel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kivrel.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as Apps & Features reads it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section Uninstall
  Delete "$INSTDIR\kivrel.exe"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Not /r: a file that someone else put into the folder keeps it.
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
