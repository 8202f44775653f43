import { useState } from "react";
import type { IconName, Item } from "../model/catalogue";
import { imageSource } from "../platform/outsideImages";
import { Icon } from "../theme/Icon";

/** An item's picture: its own image unless the user chose an icon for it (or the image fails), else the icon's glyph. */
export function ItemGlyph({ item, icon, overridden }: { item: Item; icon: IconName; overridden: boolean }) {
  const [imageFailed, setImageFailed] = useState(false);
  if (item.imageSrc && !overridden && !imageFailed) {
    return <img src={imageSource(item.imageSrc)} alt="" draggable={false} onError={() => setImageFailed(true)} />;
  }
  return <Icon name={icon} />;
}
