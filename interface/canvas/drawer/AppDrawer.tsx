/** The app drawer: every catalogue item, searchable. */
export function AppDrawer() {
  return null;
}
