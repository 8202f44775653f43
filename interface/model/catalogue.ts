// The fixed vocabulary of the desktop: cards and their apps, built-in desktops and moods,
// palettes, icon names and the lookups over them. Nothing here changes at run time.

export type ToneName = "violet" | "blue" | "peach" | "mint" | "rose" | "gold";
export type AccentName = "violet" | "mint" | "rose" | "gold";
export type IconName = string;
export type PanelId = "obsidian" | "companion" | "library" | "studio" | "suno" | "tiles";
export type SunoStep = "brief" | "lyrics" | "style" | "exclude" | "controls" | "handoff" | "assets";

export interface Item {
  readonly icon: IconName;
  readonly label: string;
  readonly tone: ToneName;
  readonly imageSrc?: string;
}

export interface Group {
  readonly id: string;
  readonly title: string;
  readonly subtitle: string;
  readonly status: string;
  readonly className: string;
  readonly items: readonly Item[];
}

export interface Position {
  x: number;
  y: number;
}

export interface Size {
  width: number;
  height: number;
}

export interface Desktop {
  id: string;
  label: string;
  subtitle: string;
  groupIds: string[];
  positions: Record<string, Position>;
  sizes: Record<string, Size>;
}

export interface Mood {
  id: string;
  label: string;
  title: string;
}

/** Obsidian's own site icon, drawn on the Obsidian tile; when it cannot load the tile shows its glyph. */
export const OBSIDIAN_IMAGE_SRC = "https://obsidian.md/favicon.ico";

export const OBSIDIAN_TOOLTIP = "Click To Open Connector. Double Click Or Right Click To Launch Obsidian.";

function item(icon: IconName, label: string, tone: ToneName, imageSrc?: string): Item {
  return imageSrc === undefined ? { icon, label, tone } : { icon, label, tone, imageSrc };
}

function group(id: string, title: string, subtitle: string, status: string, items: Item[]): Group {
  return { id, title, subtitle, status, className: `group-${id}`, items };
}

export const GROUPS: readonly Group[] = [
  group("focus", "Focus Space", "Today", "4 Apps In Development", [
    item("stickyNote", "Project Notes", "violet"),
    item("calendar", "Calendar", "blue"),
    item("arrowUpRight", "Quick Links", "peach"),
    item("lightbulb", "Ideas", "mint"),
  ]),
  group("creative", "Creative", "Make", "3 Apps In Development", [
    item("palette", "Moodboards", "rose"),
    item("pencil", "Sketches", "gold"),
    item("image", "Assets", "violet"),
  ]),
  group("tools", "Daily Tools", "Useful", "3 Apps In Development", [
    item("download", "Downloads", "blue"),
    item("archive", "Archive", "mint"),
    item("settings", "Settings", "peach"),
  ]),
  group("social", "Social Desk", "Connect", "4 Apps In Development", [
    item("messages", "Messenger", "blue"),
    item("message", "Facebook", "violet"),
    item("camera", "Instagram", "rose"),
    item("messages", "Discord", "mint"),
  ]),
  group("suno", "Suno Hub", "Sound", "Copy/Paste Workflow Ready", [
    item("music", "Open Workbench", "violet"),
    item("clipboard", "Review & Copy", "peach"),
    item("clipboard", "Project Brief", "mint"),
    item("library", "Music Locker", "rose"),
  ]),
  group("suno-lyrics", "Lyrics Lab", "Write", "Waiting For A Project Brief", [
    item("sparkles", "Draft Lyrics", "rose"),
    item("notebook", "Edit Lyrics", "violet"),
    item("microphone", "Instrumental", "mint"),
  ]),
  group("suno-style", "Style DNA", "Shape", "Style Brief Ready", [
    item("palette", "Draft Style", "gold"),
    item("search", "Voice Notes", "mint"),
    item("music", "Reference Notes", "violet"),
  ]),
  group("suno-exclude", "Exclude Styles", "Refine", "Unlocks After Style And Lyrics", [
    item("list", "Draft Exclusions", "peach"),
    item("lock", "Readiness Check", "violet"),
  ]),
  group("suno-controls", "Creation Controls", "Tune", "Custom Settings Ready", [
    item("sliders", "Weirdness", "rose"),
    item("zap", "Style Influence", "gold"),
    item("send", "Review & Copy", "mint"),
  ]),
  group("nightcafe", "NightCafe Lab", "Visuals", "3 Apps In Development", [
    item("wand", "Generate", "rose"),
    item("images", "Gallery", "gold"),
    item("notebook", "Prompt Book", "violet"),
  ]),
  group("connectors", "Connector Hub", "Connect", "Obsidian Ready · 6 In Development", [
    item("mail", "Gmail", "rose"),
    item("hardDrive", "Drive", "mint"),
    item("bookOpen", "Notion", "violet"),
    item("messages", "Slack", "gold"),
    item("calendar", "Calendar", "blue"),
    item("workflow", "Workflows", "peach"),
    item("bookOpen", "Obsidian", "violet", OBSIDIAN_IMAGE_SRC),
  ]),
  group("explore", "Play & Explore", "Discover", "4 Apps In Development", [
    item("cloudSun", "Weather", "blue"),
    item("newspaper", "News Brief", "mint"),
    item("gamepad", "Game Hub", "rose"),
    item("bot", "Companions", "violet"),
  ]),
];

export const DEFAULT_CARD_ICONS: Readonly<Record<string, IconName>> = {
  focus: "stickyNote",
  creative: "palette",
  tools: "settings",
  social: "messages",
  suno: "music",
  "suno-lyrics": "microphone",
  "suno-style": "palette",
  "suno-exclude": "list",
  "suno-controls": "sliders",
  nightcafe: "wand",
  connectors: "plug",
  explore: "globe",
};

export const DEFAULT_POSITIONS: Readonly<Record<string, Readonly<Position>>> = {
  focus: { x: 1, y: 3 },
  creative: { x: 40, y: 4 },
  tools: { x: 70, y: 53.5 },
  social: { x: 1, y: 53.5 },
  suno: { x: 70, y: 4 },
  "suno-lyrics": { x: 1, y: 4 },
  "suno-style": { x: 37, y: 4 },
  "suno-exclude": { x: 1, y: 53.5 },
  "suno-controls": { x: 45, y: 53.5 },
  nightcafe: { x: 37, y: 53.5 },
  connectors: { x: 39, y: 4 },
  explore: { x: 39, y: 53.5 },
};

export const DEFAULT_SIZES: Readonly<Record<string, Readonly<Size>>> = {
  focus: { width: 5.5, height: 3 },
  creative: { width: 4.5, height: 3 },
  tools: { width: 4, height: 3 },
  social: { width: 5.5, height: 3 },
  suno: { width: 4.5, height: 3 },
  "suno-lyrics": { width: 5.5, height: 3 },
  "suno-style": { width: 5.5, height: 3 },
  "suno-exclude": { width: 5, height: 3 },
  "suno-controls": { width: 6, height: 3 },
  nightcafe: { width: 4.5, height: 3 },
  connectors: { width: 4.5, height: 3 },
  explore: { width: 4.5, height: 3 },
};

type Placed = readonly [groupId: string, x: number, y: number, width: number, height: number];

function desktop(id: string, label: string, subtitle: string, placed: Placed[]): Desktop {
  return {
    id,
    label,
    subtitle,
    groupIds: placed.map(([groupId]) => groupId),
    positions: Object.fromEntries(placed.map(([groupId, x, y]) => [groupId, { x, y }])),
    sizes: Object.fromEntries(placed.map(([groupId, , , width, height]) => [groupId, { width, height }])),
  };
}

export const BUILT_IN_DESKTOPS: readonly Readonly<Desktop>[] = [
  desktop("desktop-1", "Desktop 1", "Everyday", [
    ["focus", 1, 3, 5.5, 3],
    ["connectors", 39, 3, 4, 3],
    ["social", 70, 3, 4, 3],
    ["creative", 1, 53.5, 4.5, 3],
    ["tools", 70, 53.5, 4, 3],
  ]),
  desktop("desktop-2", "Desktop 2", "Music Studio", [
    ["suno", 1, 3, 6.5, 3],
    ["creative", 46, 3, 5, 3],
    ["nightcafe", 1, 53.5, 5.5, 3],
    ["connectors", 61, 53.5, 4.5, 3],
  ]),
  desktop("desktop-3", "Desktop 3", "Explore", [
    ["explore", 1, 3, 6.5, 3],
    ["social", 47, 3, 5, 3],
    ["tools", 1, 53.5, 4, 3],
    ["connectors", 47, 53.5, 5.5, 3],
  ]),
  desktop("suno-studio", "Suno Studio", "Music Workflow", [
    ["suno", 1, 3, 4, 3],
    ["suno-lyrics", 30, 3, 5.5, 3],
    ["suno-style", 66, 3, 4.5, 3],
    ["suno-exclude", 1, 53.5, 5.5, 3],
    ["suno-controls", 48, 53.5, 5.5, 3],
  ]),
];

export const BUILT_IN_MOODS: readonly Readonly<Mood>[] = [
  { id: "calm", label: "Calm Office", title: "A Quieter Place To Begin." },
  { id: "focus", label: "Deep Focus", title: "One Thing. Fully Here." },
  { id: "creative", label: "Creative Studio", title: "Make Room For The Spark." },
  { id: "social", label: "Social Lounge", title: "Connected, Not Consumed." },
  { id: "night", label: "Night Shift", title: "The Late Hours Are Yours." },
  { id: "party", label: "Party Glow", title: "Turn The Energy Up." },
];

/** Tones in the order the colour choices are offered. */
export const TONES: readonly ToneName[] = ["violet", "blue", "peach", "mint", "rose", "gold"];

export const TONE_COLORS: Readonly<Record<ToneName, string>> = {
  violet: "#a787ff",
  blue: "#75a7ff",
  peach: "#ef9b7f",
  mint: "#73d5c1",
  rose: "#e98db9",
  gold: "#e4bc6a",
};

/** Colour of a tone; none for a name outside the palette (the theme's default then applies). */
export function toneColor(tone: unknown): string | undefined {
  return own(TONE_COLORS, tone);
}

/** Panel accents in the order they are offered. */
export const PANEL_ACCENTS: readonly AccentName[] = ["violet", "mint", "rose", "gold"];

export const ACCENT_COLORS: Readonly<Record<AccentName, string>> = {
  violet: "#bd9aff",
  mint: "#79dfc5",
  rose: "#ef93c2",
  gold: "#f0c870",
};

export const DEFAULT_PANEL_ACCENTS: Readonly<Record<PanelId, AccentName>> = {
  obsidian: "violet",
  companion: "mint",
  library: "violet",
  studio: "rose",
  suno: "gold",
  tiles: "mint",
};

export interface IconChoice {
  readonly name: IconName;
  readonly label: string;
}

// name, picker label, Lucide glyph — in picker order
const ICON_TABLE: readonly (readonly [IconName, string, string])[] = [
  ["stickyNote", "Notes", "sticky-note"],
  ["calendar", "Calendar", "calendar-days"],
  ["arrowUpRight", "Link", "arrow-up-right"],
  ["lightbulb", "Idea", "lightbulb"],
  ["palette", "Palette", "palette"],
  ["pencil", "Pencil", "pencil"],
  ["image", "Image", "image"],
  ["images", "Gallery", "images"],
  ["download", "Download", "download"],
  ["archive", "Archive", "archive"],
  ["settings", "Settings", "settings-2"],
  ["sliders", "Controls", "sliders-horizontal"],
  ["message", "Message", "message-circle"],
  ["messages", "Chat", "messages-square"],
  ["mail", "Mail", "mail"],
  ["hardDrive", "Drive", "hard-drive"],
  ["bookOpen", "Book", "book-open"],
  ["notebook", "Notebook", "notebook-pen"],
  ["workflow", "Workflow", "workflow"],
  ["music", "Music", "music-2"],
  ["microphone", "Vocal", "mic-vocal"],
  ["wand", "Generate", "wand-sparkles"],
  ["sparkles", "Sparkles", "sparkles"],
  ["cloudSun", "Weather", "cloud-sun"],
  ["newspaper", "News", "newspaper"],
  ["gamepad", "Game", "gamepad-2"],
  ["bot", "Companion", "bot"],
  ["brain", "AI", "brain"],
  ["folder", "Folder", "folder"],
  ["folderOpen", "Open Folder", "folder-open"],
  ["fileText", "Document", "file-text"],
  ["fileArchive", "Zip", "file-archive"],
  ["camera", "Camera", "camera"],
  ["video", "Video", "video"],
  ["globe", "Web", "globe"],
  ["search", "Search", "search"],
  ["layout", "Layout", "layout-grid"],
  ["library", "Library", "library"],
  ["blocks", "Modules", "blocks"],
  ["plug", "Plugin", "plug-zap"],
  ["package", "Package", "package"],
  ["puzzle", "Puzzle", "puzzle"],
  ["bell", "Alerts", "bell"],
  ["clipboard", "Tasks", "clipboard-list"],
  ["list", "To-do", "list-todo"],
  ["heart", "Heart", "heart"],
  ["star", "Star", "star"],
  ["rocket", "Launch", "rocket"],
  ["zap", "Energy", "zap"],
  ["lock", "Secure", "lock-keyhole"],
  ["monitor", "Desktop", "monitor-cog"],
  ["user", "Profile", "user-round"],
  ["send", "Send", "send"],
  ["imagePlus", "Create Image", "image-plus"],
  ["cloud", "Cloud", "cloud"],
  ["penTool", "Design", "pen-tool"],
];

/** The icons the pickers offer, in picker order. */
export const ICON_CHOICES: readonly IconChoice[] = ICON_TABLE.map(([name, label]) => ({ name, label }));

/** Icon name → Lucide glyph name; `link` is drawable but never offered in a picker. */
export const ICON_GLYPHS: Readonly<Record<IconName, string>> = Object.fromEntries([
  ...ICON_TABLE.map(([name, , glyph]) => [name, glyph] as const),
  ["link", "link-2"],
]);

const FALLBACK_ICON: IconName = "sparkles";

const ITEM_DESCRIPTIONS: Readonly<Record<string, string>> = {
  "Project Notes": "Keep project thoughts, drafts, and next actions in one calm place.",
  Calendar: "Review your schedule and protect the time that matters.",
  "Quick Links": "Open your most-used websites, folders, and working references.",
  Ideas: "Capture a thought before it disappears.",
  Gmail: "Review messages and draft replies from your connected inbox.",
  Drive: "Browse working files and shared folders.",
  Notion: "Open notes, databases, and personal knowledge spaces.",
  Obsidian: "Connect a local Markdown vault using Obsidian’s official open, create, daily-note, and search links.",
  Slack: "Check focused team conversations and updates.",
  Downloads: "Sort recently downloaded files.",
  Archive: "Store finished work without losing it.",
  Settings: "Adjust Nestglow preferences and workspace controls.",
  Weather: "See a concise local forecast when a provider is connected.",
};

const SUNO_STEPS: Readonly<Record<string, SunoStep>> = {
  "Project Brief": "brief",
  "Draft Lyrics": "lyrics",
  "Edit Lyrics": "lyrics",
  Instrumental: "lyrics",
  "Draft Style": "style",
  "Voice Notes": "style",
  "Reference Notes": "style",
  "Draft Exclusions": "exclude",
  "Readiness Check": "exclude",
  Weirdness: "controls",
  "Style Influence": "controls",
  "Review & Copy": "handoff",
  "Music Locker": "assets",
};

function own<T>(map: Readonly<Record<string, T>>, key: unknown): T | undefined {
  return typeof key === "string" && Object.prototype.hasOwnProperty.call(map, key) ? map[key] : undefined;
}

export function groupById(id: unknown): Group | undefined {
  return GROUPS.find((candidate) => candidate.id === id);
}

export function iconGlyph(name: unknown): string {
  return own(ICON_GLYPHS, name) ?? ICON_GLYPHS[FALLBACK_ICON];
}

/** The card header's icon: the one chosen in the card's settings, else the card's default. */
export function cardIconOf(group: Pick<Group, "id">, settings?: { readonly cardIcon?: unknown } | null): IconName {
  const chosen = settings?.cardIcon;
  if (typeof chosen === "string" && chosen !== "") return chosen;
  return own(DEFAULT_CARD_ICONS, group.id) ?? FALLBACK_ICON;
}

export function itemDescription(item: Pick<Item, "label">): string {
  return own(ITEM_DESCRIPTIONS, item.label) ?? `Open ${item.label} from this Nestglow group.`;
}

export function isSunoGroupId(groupId: string): boolean {
  return groupId === "suno" || groupId.startsWith("suno-");
}

/** The Obsidian tile of the Connector Hub: it opens the connector and can launch Obsidian. */
export function isObsidianItem(group: Pick<Group, "id">, item: Pick<Item, "label">): boolean {
  return group.id === "connectors" && item.label === "Obsidian";
}

export function isItemReady(item: Pick<Item, "label">, group: Pick<Group, "id">): boolean {
  return isSunoGroupId(group.id) || isObsidianItem(group, item);
}

export function sunoStepOf(label: string): SunoStep {
  return own(SUNO_STEPS, label) ?? "brief";
}

export function inDevelopmentText(label: string): string {
  return `${label} Is In Development. It Will Be Available In A Future Nestglow Update.`;
}
