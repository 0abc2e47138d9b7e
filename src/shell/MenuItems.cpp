/*
 * Expands the name list into functions that search the bar afresh on each call.
 */
#include "shell/MenuItems.h"

#include "shell/Menu.h"

#define CORANTINE_DEFINE_MENU_ACCESSOR(name)                                                       \
    MenuItem *name() { return Menu::instance().find(QStringLiteral(#name)); }
CORANTINE_MENU_ACCESSORS(CORANTINE_DEFINE_MENU_ACCESSOR)
#undef CORANTINE_DEFINE_MENU_ACCESSOR
