/*
 * Reads the lock keys from the default display's keymap; without a display or keymap, all three
 * count as off.
 */
#include "LockKeys.h"

#include <gdk/gdk.h>

LockKeyState CurrentLockKeys() {
    GdkDisplay* display = gdk_display_get_default();
    GdkKeymap* keymap = display ? gdk_keymap_get_for_display(display) : nullptr;
    if (!keymap) return {};
    return {gdk_keymap_get_caps_lock_state(keymap) != FALSE, gdk_keymap_get_num_lock_state(keymap) != FALSE,
            gdk_keymap_get_scroll_lock_state(keymap) != FALSE};
}
