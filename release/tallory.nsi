; The installer, per user: the program in the user's own programs folder,
; the ".tly" association, the Start menu shortcut and the uninstall entry
; under HKEY_CURRENT_USER, no administrator rights. Accounts and preferences
; belong to one user, and so does everything here: a standard user installs
; and updates without an administrator's password, and nothing lands in
; another user's profile.
; makensis -DVERSION=2.0b -DVERSIONNUMBERS=2.0.0.2 -DSTAGE=dir -DOUTFILE=file [-DWIN64] tallory.nsi
Unicode true
!ifdef WIN64
  Target amd64-unicode
!else
  Target x86-unicode
!endif
!include LogicLib.nsh
!include FileFunc.nsh

!define CLASS "Tallory95.Account"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallory95"
; The program reads both values: a copy started from InstallFolder keeps its
; preference files in DataFolder.
!define PROGRAM_KEY "Software\Tallory 95"
!define SHCNE_ASSOCCHANGED 0x08000000

Name "Tallory 95"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tallory 95"
InstallDirRegKey HKCU "${PROGRAM_KEY}" "InstallFolder"
RequestExecutionLevel user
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

; A running program holds its files and would write its preferences after
; they have gone: ask to close it first. Silent runs end with code 2.
!macro REFUSE_WHILE_RUNNING
  ${Do}
    FindWindow $0 "TalloryFrame"
    ${If} $0 = 0
      ${ExitDo}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Tallory 95 is running. Close it, then choose Retry." \
      /SD IDCANCEL IDRETRY +3
    SetErrorLevel 2
    Quit
  ${Loop}
!macroend

!macro PROGRAM_FILES ACTION FOLDER
  ${ACTION} "${FOLDER}\tallorywin.exe"
  ${ACTION} "${FOLDER}\tlysort.dll"
  ${ACTION} "${FOLDER}\Tallory 95 Help.txt"
  ${ACTION} "${FOLDER}\ReadMe.txt"
  ${ACTION} "${FOLDER}\Uninstall.exe"
!macroend

; The folder that an install made above the program's, if it is empty.
!macro REMOVE_MADE_FOLDER
  ReadRegStr $0 HKCU "${PROGRAM_KEY}" "MadeFolder"
  ${If} $0 != ""
    RMDir "$0"
    DeleteRegValue HKCU "${PROGRAM_KEY}" "MadeFolder"
  ${EndIf}
!macroend

Function .onInit
  !insertmacro REFUSE_WHILE_RUNNING
FunctionEnd

Function un.onInit
  !insertmacro REFUSE_WHILE_RUNNING
FunctionEnd

Section
  !insertmacro REFUSE_WHILE_RUNNING
  SetShellVarContext current
  ; An earlier installation in another folder goes: one copy per user. So
  ; does the folder above it when an install made it and it is empty now.
  ReadRegStr $1 HKCU "${PROGRAM_KEY}" "InstallFolder"
  ${If} $1 != ""
  ${AndIf} $1 != $INSTDIR
    !insertmacro PROGRAM_FILES Delete $1
    RMDir "$1"
    !insertmacro REMOVE_MADE_FOLDER
  ${EndIf}

  ; The folder above the program's, when this install makes it.
  ${GetParent} "$INSTDIR" $6
  ${IfNot} ${FileExists} "$6\*.*"
    WriteRegStr HKCU "${PROGRAM_KEY}" "MadeFolder" "$6"
  ${EndIf}
  SetOutPath "$INSTDIR"
  File "${STAGE}\tallorywin.exe"
  File "${STAGE}\tlysort.dll"
  File "${STAGE}\Tallory 95 Help.txt"
  File "${STAGE}\ReadMe.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The data folder of an earlier installation stays the user's folder.
  ReadRegStr $2 HKCU "${PROGRAM_KEY}" "DataFolder"
  ${If} $2 == ""
    StrCpy $2 "$DOCUMENTS\Tallory 95"
  ${EndIf}
  CreateDirectory "$2"
  WriteRegStr HKCU "${PROGRAM_KEY}" "InstallFolder" "$INSTDIR"
  WriteRegStr HKCU "${PROGRAM_KEY}" "DataFolder" "$2"
  SetOutPath "$2"  ; the shortcut's working folder, where Open starts
  CreateShortCut "$SMPROGRAMS\Tallory 95.lnk" "$INSTDIR\tallorywin.exe" "" "$INSTDIR\tallorywin.exe" 0

  ; Icon 1 of the program is the account icon ("CheckIcon").
  WriteRegStr HKCU "Software\Classes\.tly" "" "${CLASS}"
  WriteRegStr HKCU "Software\Classes\${CLASS}" "" "Tallory 95 account"
  WriteRegStr HKCU "Software\Classes\${CLASS}\DefaultIcon" "" "$INSTDIR\tallorywin.exe,1"
  WriteRegStr HKCU "Software\Classes\${CLASS}\shell\open\command" "" '"$INSTDIR\tallorywin.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

  ${GetSize} "$INSTDIR" "/S=0K" $3 $4 $5
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tallory 95"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tallory 95"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tallorywin.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $3
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !insertmacro REFUSE_WHILE_RUNNING
  SetShellVarContext current
  !insertmacro PROGRAM_FILES Delete $INSTDIR
  RMDir "$INSTDIR"
  !insertmacro REMOVE_MADE_FOLDER
  Delete "$SMPROGRAMS\Tallory 95.lnk"

  ; ".tly" only while it is still ours.
  ReadRegStr $0 HKCU "Software\Classes\.tly" ""
  ${If} $0 == "${CLASS}"
    DeleteRegKey HKCU "Software\Classes\.tly"
  ${EndIf}
  DeleteRegKey HKCU "Software\Classes\${CLASS}"
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${PROGRAM_KEY}"
  ; The data folder holds the user's accounts and preferences: kept.
SectionEnd
