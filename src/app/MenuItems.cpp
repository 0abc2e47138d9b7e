/*
 * Defines one function per listed menu item, which looks it up by its own name.
 */
#include "app/MenuItems.h"

#include "app/Menu.h"

#define CORANTINE_DEFINE_MENU_ACCESSOR(name)                                                       \
    MenuItem *name() { return Menu::instance().find(QStringLiteral(#name)); }
CORANTINE_MENU_ACCESSORS(CORANTINE_DEFINE_MENU_ACCESSOR)
#undef CORANTINE_DEFINE_MENU_ACCESSOR
