; The installer: Program Files, a Start menu shortcut that starts the program
; in the user's "Documents\Tallory 95" (it keeps its preference files in the
; folder it starts in, and Program Files is not writable), the ".tly"
; association, and an uninstaller that leaves the user's folder alone.
; makensis -DVERSION=2.0b -DVERSIONNUMBERS=2.0.0.2 -DSTAGE=dir -DOUTFILE=file [-DWIN64] tallory.nsi
Unicode true
!ifdef WIN64
  Target amd64-unicode
  !define PROGRAMS "$PROGRAMFILES64"
!else
  Target x86-unicode
  !define PROGRAMS "$PROGRAMFILES"
!endif

!define CLASS "Tallory95.Account"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallory95"

Name "Tallory 95"
OutFile "${OUTFILE}"
InstallDir "${PROGRAMS}\Tallory 95"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

VIProductVersion "${VERSIONNUMBERS}"
VIAddVersionKey "ProductName" "Tallory 95"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Tallory 95 installer"
VIAddVersionKey "CompanyName" "Tallory 95"
VIAddVersionKey "LegalCopyright" ""

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  ; The shortcut and the working folder belong to the user who installs.
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\tallorywin.exe"
  File "${STAGE}\tlysort.dll"
  File "${STAGE}\Tallory 95 Help.txt"
  File "${STAGE}\ReadMe.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "$DOCUMENTS\Tallory 95"
  SetOutPath "$DOCUMENTS\Tallory 95"  ; the shortcut's working folder
  CreateShortCut "$SMPROGRAMS\Tallory 95.lnk" "$INSTDIR\tallorywin.exe" "" "$INSTDIR\tallorywin.exe" 0

  ; Icon 1 of the program is the account icon ("CheckIcon").
  WriteRegStr HKLM "Software\Classes\.tly" "" "${CLASS}"
  WriteRegStr HKLM "Software\Classes\${CLASS}" "" "Tallory 95 account"
  WriteRegStr HKLM "Software\Classes\${CLASS}\DefaultIcon" "" "$INSTDIR\tallorywin.exe,1"
  WriteRegStr HKLM "Software\Classes\${CLASS}\shell\open\command" "" '"$INSTDIR\tallorywin.exe" "%1"'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tallory 95"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tallory 95"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tallorywin.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$INSTDIR\tallorywin.exe"
  Delete "$INSTDIR\tlysort.dll"
  Delete "$INSTDIR\Tallory 95 Help.txt"
  Delete "$INSTDIR\ReadMe.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Tallory 95.lnk"

  ; ".tly" only while it is still ours.
  ReadRegStr $0 HKLM "Software\Classes\.tly" ""
  StrCmp $0 "${CLASS}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.tly"
  DeleteRegKey HKLM "Software\Classes\${CLASS}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; "Documents\Tallory 95" holds the user's accounts and settings: kept.
SectionEnd
