/*
 * Trims WebKit's context menu down to text and clipboard entries, then tidies the separators that
 * are left so that none starts, ends or doubles up in the menu.
 */
#include "shell/gtk/context_menu.h"

#include <algorithm>
#include <array>

namespace nestglow::shell {

namespace {

// Context menu entries that act on the text or its clipboard; every entry
// that navigates, reloads, downloads, opens a window or inspects is dropped.
constexpr std::array kKeptMenuActions{
    WEBKIT_CONTEXT_MENU_ACTION_COPY,
    WEBKIT_CONTEXT_MENU_ACTION_CUT,
    WEBKIT_CONTEXT_MENU_ACTION_PASTE,
    WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT,
    WEBKIT_CONTEXT_MENU_ACTION_DELETE,
    WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL,
    WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS,
    WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND,
    WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING,
    WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING,
    WEBKIT_CONTEXT_MENU_ACTION_IGNORE_GRAMMAR,
    WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS,
    WEBKIT_CONTEXT_MENU_ACTION_UNICODE,
    WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI,
    WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD,
    WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD,
};

bool is_separator(WebKitContextMenuItem* item) { return webkit_context_menu_item_is_separator(item); }

}  // namespace

void prune_context_menu(WebKitContextMenu* menu) {
  // Walks from the last position down, so removing an item never shifts the positions still to be
  // visited; with an empty menu, `i-- > 0` fails at once and the loop never runs.
  for (guint i = webkit_context_menu_get_n_items(menu); i-- > 0;) {
    WebKitContextMenuItem* item = webkit_context_menu_get_item_at_position(menu, i);
    if (is_separator(item)) continue;
    const auto action = webkit_context_menu_item_get_stock_action(item);
    if (std::ranges::find(kKeptMenuActions, action) == kKeptMenuActions.end()) {
      webkit_context_menu_remove(menu, item);
    }
  }
  // Separators only between entries, never two in a row.
  bool previous_separator = true;
  for (guint i = 0; i < webkit_context_menu_get_n_items(menu);) {
    WebKitContextMenuItem* item = webkit_context_menu_get_item_at_position(menu, i);
    const bool separator = is_separator(item);
    if (separator && previous_separator) {
      webkit_context_menu_remove(menu, item);
      // After a removal, the next item moves into position i, so the index stays where it is.
      continue;
    }
    previous_separator = separator;
    ++i;
  }
  // The pass above can leave one separator at the end, which is dropped here; for example, [Copy,
  // separator] becomes [Copy].
  const guint count = webkit_context_menu_get_n_items(menu);
  if (count > 0) {
    WebKitContextMenuItem* last = webkit_context_menu_get_item_at_position(menu, count - 1);
    if (is_separator(last)) webkit_context_menu_remove(menu, last);
  }
}

}  // namespace nestglow::shell
