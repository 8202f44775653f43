/*
 * The soft card shadow (0 18px 50px, --card-soft-shadow) drawn into a bitmap with the card's rounded box cut out,
 * which card-looks.css lays around the card as a border image. Blurring that shadow again on every repaint is what
 * a drag costs most where WebKit paints in software; the bitmap gives the same pixels.
 *
 * Along a straight edge, further than the corner's radius and the blur from a corner of the shadow, the shadow no
 * longer changes (within 0.3 % of its strength). A card at least `stretchedFrom` pixels wide and high therefore takes
 * one bitmap, drawn for a box of `stretchedBox`, whose corner slices reach that far and whose straight middle parts
 * stretch to the card's size; a smaller card takes a bitmap drawn for its own size, laid on it one to one. Drawing
 * and encoding a bitmap takes tens of milliseconds in software, so a whole board of cards costs one drawing.
 * The geometry below and the border images' slices and outsets in card-looks.css describe the same shadow.
 */

const offsetY = 18;
const blur = 50;
const radius = 22;

/** How far the shadow reaches past the card's edges, in CSS pixels. */
export const frameShadowOutset = { top: blur - offsetY, right: blur, bottom: blur + offsetY, left: blur } as const;

/**
 * How deep the stretched bitmap's corner slices reach into the card's box from each edge: the radius and the blur
 * past the shadow's corner, which lies `offsetY` lower than the card's.
 */
export const stretchedSliceInside = {
  top: offsetY + radius + blur,
  right: radius + blur,
  bottom: radius + blur - offsetY,
  left: radius + blur,
} as const;

/** The smallest card the stretched bitmap fits: its opposite slices must not overlap. */
export const stretchedFrom = Math.max(
  stretchedSliceInside.left + stretchedSliceInside.right,
  stretchedSliceInside.top + stretchedSliceInside.bottom,
);

/** Whether a card of this size takes the one stretched bitmap, which needs no drawing once drawn. */
export function takesStretchedShadow(width: number, height: number): boolean {
  return width >= stretchedFrom && height >= stretchedFrom;
}

/** The box the stretched bitmap is drawn for, a little more than the smallest card it fits. */
const stretchedBox = stretchedFrom + 16;

/** Smallest drawn card, as .icon-group's min-width and min-height. */
const minWidth = 76;
const minHeight = 72;

/** The bitmaps kept, the least recently used given up first: each is a data URL the page holds on to. */
const keptBitmaps = 24;

/** A drawn shadow: its data URL, and whether it is the one stretched to any card large enough. */
export interface FrameShadow {
  image: string;
  stretched: boolean;
}

const drawn = new Map<string, FrameShadow | null>();

/**
 * The shadow around a card drawn `width` × `height` CSS pixels (grown to the card's minimum), in the colour the theme
 * gives --card-soft-shadow; null where the page cannot draw it (then the theme's box shadow stays).
 */
export function frameShadowImage(width: number, height: number): FrameShadow | null {
  const stretched = takesStretchedShadow(width, height);
  const w = stretched ? stretchedBox : Math.max(minWidth, width);
  const h = stretched ? stretchedBox : Math.max(minHeight, height);
  const colour = getComputedStyle(document.documentElement).getPropertyValue("--card-soft-shadow").trim();
  const key = `${w}x${h} ${colour}`;
  const known = drawn.get(key);
  drawn.delete(key);
  let shadow: FrameShadow | null = null;
  if (known !== undefined) shadow = known;
  else if (colour !== "") {
    const image = drawShadow(w, h, colour);
    shadow = image === null ? null : { image, stretched };
  }
  drawn.set(key, shadow);
  const oldest = drawn.keys().next();
  if (drawn.size > keptBitmaps && !oldest.done) drawn.delete(oldest.value);
  return shadow;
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
