/*
 * The cards' glow circles (card-glow.css: a radial colour-to-clear gradient in a 155 px circle, blurred 3 px, at
 * 80 % opacity) drawn once into bitmaps at start. Where WebKit paints in software, the live blur and opacity cost
 * every repaint of the cards around a dragged one; drawn as plain images they give the same pixels. Each bitmap is
 * set on the root as --card-glow-image-{id}, and the class glow-images-drawn tells the theme to use them.
 */

/** The catalogue cards that have a glow circle; their colours are the theme's --glow-{id}. */
export const glowingCards = ["focus", "creative", "tools", "social", "suno", "nightcafe", "connectors", "explore"] as const;

const size = 155;
const blurDeviation = 3;
const opacity = 0.8;
/** The gradient's clear stop, as a share of its circle, which reaches the box's farthest corner. */
const clearStop = 0.68;

export function drawCardGlows(root: HTMLElement = document.documentElement): boolean {
  const style = getComputedStyle(root);
  const images = glowingCards.map((id) => drawGlow(style.getPropertyValue(`--glow-${id}`).trim()));
  if (images.some((image) => image === null)) return false;
  glowingCards.forEach((id, index) => root.style.setProperty(`--card-glow-image-${id}`, `url("${images[index]}")`));
  root.classList.add("glow-images-drawn");
  return true;
}

function drawGlow(colour: string): string | null {
  if (colour === "") return null;
  const canvas = document.createElement("canvas");
  canvas.width = size;
  canvas.height = size;
  const context = canvas.getContext("2d");
  if (context === null) return null;
  const centre = size / 2;
  const reach = Math.hypot(centre, centre);
  // The gradient runs in alpha alone and takes its colour from the shadow, whose blur is the 3 px blur
  // (a canvas shadow blur of 2σ blurs by σ); the shape itself stays off the bitmap.
  const away = size * 2;
  const gradient = context.createRadialGradient(centre - away, centre, 0, centre - away, centre, reach);
  gradient.addColorStop(0, "rgba(0, 0, 0, 1)");
  gradient.addColorStop(clearStop, "rgba(0, 0, 0, 0)");
  context.globalAlpha = opacity;
  context.shadowColor = colour;
  context.shadowBlur = blurDeviation * 2;
  context.shadowOffsetX = away;
  context.fillStyle = gradient;
  context.beginPath();
  context.arc(centre - away, centre, centre, 0, Math.PI * 2);
  context.fill();
  return canvas.toDataURL("image/png");
}
