#pragma once

#include "shell/MenuItem.h"

// One accessor per item name, each returning that item of the menu bar
// (Menu::instance().find): FileNew()->setEnabled(true). The quit item, Full
// Screen, the Tools and Help titles, the separators and the run-time lists
// have none.
#define CORANTINE_MENU_ACCESSORS(X)                                                                \
    X(FileMenu) X(FileNew) X(FileNewfromTemplate) X(FileOpen) X(RecentFileMenu) X(FileCLose)       \
    X(FileSave) X(FileSaveAs) X(FileSaveasTemplate) X(FileImport) X(FileImportMovie)               \
    X(FileRemoveMovie) X(FileExport) X(FileExportother) X(FilePageSetup) X(FilePrint)              \
    X(editmenu) X(EditUndo) X(EditRedo) X(EditCut) X(EditCopy) X(EditPaste) X(EditClear)           \
    X(EditSelectTitle) X(EditSelectAll) X(EditFind) X(EditFindAgain) X(EditReplace)                \
    X(SpottingMenu) X(SpottingPlayBackward) X(SpottingStop) X(SpottingPlayForward)                 \
    X(SpottingMarkIn) X(SpottingMarkOut) X(SpottingNewTitle) X(SpottingSplitTitle)                 \
    X(SpottingJoinTitle) X(SpottingMarkTitle) X(SpottingUpdateTimecode) X(SpottingSortbyTimecode)  \
    X(SpottingIncreaseWavefom) X(SpottingReduceWaveform)                                           \
    X(ToolsAvidHelper) X(ToolsExport) X(ToolsTitleListConverter) X(WindowsMonitor)                 \
    X(ToolsPreflight) X(ToolsSpotting) X(ToolsStyle)                                               \
    X(windowmenu) X(WindowsSettings)                                                               \
    X(HelpSpottingShortcuts) X(HelpOnlineHelp) X(HelpMail) X(AppleAboutCorantine)

#define CORANTINE_DECLARE_MENU_ACCESSOR(name) MenuItem *name();
CORANTINE_MENU_ACCESSORS(CORANTINE_DECLARE_MENU_ACCESSOR)
#undef CORANTINE_DECLARE_MENU_ACCESSOR
