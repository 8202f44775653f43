/*
 * The soft card shadow (0 18px 50px, --card-soft-shadow) drawn once per card size into a bitmap with the card's
 * rounded box cut out, which card-looks.css lays around the card as a border image. Blurring that shadow again on
 * every repaint is what a drag costs most where WebKit paints in software; the bitmap gives the same pixels.
 * The geometry below and the border image's slices and outsets in card-looks.css describe the same shadow.
 */

const offsetY = 18;
const blur = 50;
const radius = 22;

/** How far the shadow reaches past the card's edges, in CSS pixels. */
export const frameShadowOutset = { top: blur - offsetY, right: blur, bottom: blur + offsetY, left: blur } as const;

/** Smallest drawn card, as .icon-group's min-width and min-height. */
const minWidth = 76;
const minHeight = 72;

const drawn = new Map<string, string | null>();

/**
 * A data URL of the shadow around a card drawn `width` × `height` CSS pixels (grown to the card's minimum), in the
 * colour the theme gives --card-soft-shadow; null where the page cannot draw it (then the theme's box shadow stays).
 */
export function frameShadowImage(width: number, height: number): string | null {
  const w = Math.max(minWidth, width);
  const h = Math.max(minHeight, height);
  const colour = getComputedStyle(document.documentElement).getPropertyValue("--card-soft-shadow").trim();
  const key = `${w}x${h} ${colour}`;
  if (!drawn.has(key)) drawn.set(key, colour === "" ? null : drawShadow(w, h, colour));
  return drawn.get(key) ?? null;
}

function drawShadow(w: number, h: number, colour: string): string | null {
  const { top, right, bottom, left } = frameShadowOutset;
  const canvas = document.createElement("canvas");
  canvas.width = left + w + right;
  canvas.height = top + h + bottom;
  const context = canvas.getContext("2d");
  if (context === null || typeof context.roundRect !== "function") return null;
  // The shape itself stays off the bitmap; only its shadow lands on it, as a box shadow draws only the shadow.
  const away = canvas.width + blur * 2;
  context.shadowColor = colour;
  context.shadowBlur = blur;
  context.shadowOffsetX = away;
  context.shadowOffsetY = offsetY;
  context.beginPath();
  context.roundRect(left - away, top, w, h, radius);
  context.fill();
  // A box shadow is never drawn under its own box.
  context.shadowColor = "transparent";
  context.globalCompositeOperation = "destination-out";
  context.beginPath();
  context.roundRect(left, top, w, h, radius);
  context.fill();
  return canvas.toDataURL("image/png");
}
