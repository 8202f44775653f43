// The cards' soft shadow drawn as a bitmap must look like the box shadow it stands in for: a large card's stretched
// bitmap and a small card's own-size bitmap, both compared pixel by pixel with the live box shadow.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';

const suite = previewSuite();

/** Pixels around a card, with the card drawn as it is and again with its live box shadow. */
async function shadowPair(page, groupId) {
  const card = page.locator(`.group-layout [data-group-id="${groupId}"]`);
  assert.ok(await card.evaluate((element) => element.classList.contains('has-shadow-image')), `${groupId} takes a bitmap`);
  const box = await card.boundingBox();
  const clip = { x: box.x - 60, y: box.y - 40, width: box.width + 120, height: box.height + 110 };
  const drawn = await page.screenshot({ clip });
  await card.evaluate((element) => element.classList.remove('has-shadow-image', 'has-stretched-shadow'));
  await page.waitForTimeout(400);
  const live = await page.screenshot({ clip });
  return { drawn, live };
}

/**
 * The largest difference of any colour channel between two screenshots, and how many pixels differ by more than 3
 * (drawing the same shadow into a bitmap rounds a few pixels differently).
 */
function difference(page, a, b) {
  return page.evaluate(
    async ([first, second]) => {
      const pixels = async (data) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height).data;
      };
      const [p, q] = await Promise.all([pixels(first), pixels(second)]);
      let largest = 0;
      let beyond = 0;
      for (let index = 0; index < p.length; index += 4) {
        const most = Math.max(...[0, 1, 2].map((channel) => Math.abs(p[index + channel] - q[index + channel])));
        largest = Math.max(largest, most);
        if (most > 3) beyond += 1;
      }
      return { largest, beyond };
    },
    [a.toString('base64'), b.toString('base64')],
  );
}

test('the drawn card shadow looks like the box shadow, stretched for a large card and drawn to size for a small one', async () => {
  const seed = { version: 1, desktopId: 'desktop-1', collapsedGroups: { social: true } };
  await suite.withCanvas({ seed }, async (page) => {
    for (const [groupId, stretched] of [
      ['tools', true],
      ['social', false],
    ]) {
      const card = page.locator(`.group-layout [data-group-id="${groupId}"]`);
      assert.equal(await card.evaluate((element) => element.classList.contains('has-stretched-shadow')), stretched, groupId);
      const pair = await shadowPair(page, groupId);
      const { largest, beyond } = await difference(page, pair.drawn, pair.live);
      assert.ok(largest <= 5 && beyond <= 10, `${groupId}: differs by up to ${largest}, ${beyond} pixels by more than 3`);
    }
  });
});
