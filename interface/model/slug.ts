// File names from labels: every run of characters other than ASCII letters and digits becomes
// one hyphen, then the whole is lower-cased ("My Desk!" gives "my-desk-").

export function slugOf(label: string): string {
  return label.replace(/[^A-Za-z0-9]+/g, "-").toLowerCase();
}
