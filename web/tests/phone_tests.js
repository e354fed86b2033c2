// The browser tests of the page on a phone and a laptop: the plot fits the visible height
// and a one-finger swipe over it scrolls the page (a tap gives the finger to the plot);
// "Obrisi" asks in the page's own box; the study's "Rijesi" column stays in view and its
// results come into view; the exercise dialog is modal with a finger's targets; at
// 1280 px the plot and the table stand side by side.
//   require('./phone_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');

module.exports = function addPhoneTests(test, env) {
  const { openPage, takeBox, fromMenu, setTask, setValue, solveSettled, textbook, phone } = env;
  const landscape = { width: 740, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const laptop = { width: 1280, height: 800 };

  async function solved(page, task = textbook) {
    await setTask(page, task);
    await page.click('#IzracunajButton');
    await solveSettled(page);
    await page.waitForSelector('#HistoryPlot svg');
  }

  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  // A finger's swipe upwards over the middle of the plot, as touch events the browser
  // turns into its own scrolling where touch-action lets it; the page's scroll and the
  // plot's region after it.
  async function swipeOverPlot(page) {
    const at = await page.$eval('#HistoryPlot svg', (svg) => {
      const box = svg.getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    });
    await page.touchscreen.touchStart(at.x, at.y);
    for (let i = 1; i <= 10; i++) await page.touchscreen.touchMove(at.x, at.y - 10 * i);
    await page.touchscreen.touchEnd();
    await pause(300);
    return page.evaluate(() => ({ scrollY: window.scrollY, region: document.querySelector('#HistoryPlot svg').dataset.region }));
  }

  for (const viewport of [landscape, phone]) {
    test(`the plot fits the visible height and a swipe over it scrolls the page (${viewport.width}x${viewport.height})`, async () => {
      const page = await openPage(viewport);
      await solved(page);
      const box = await page.$eval('#HistoryPlot svg', (svg) => svg.getBoundingClientRect().toJSON());
      assert.ok(box.height <= viewport.height, `plot ${box.height} px in a ${viewport.height} px screen`);
      assert.ok(box.width <= viewport.width);
      // The plot's top at the screen's top: the page can still go down.
      await page.evaluate((top) => window.scrollTo(0, top + window.scrollY), box.top);
      await pause(100);
      const before = await page.evaluate(() => ({ scrollY: window.scrollY, region: document.querySelector('#HistoryPlot svg').dataset.region }));
      const after = await swipeOverPlot(page);
      assert.ok(after.scrollY > before.scrollY + 30, `the page scrolled: ${before.scrollY} -> ${after.scrollY}`);
      assert.equal(after.region, before.region, 'the plot did not pan');
      // A tap gives the finger to the plot: the same swipe pans it, the page stays.
      await page.evaluate(() => window.scrollTo(0, window.scrollY - 200));
      await pause(100);
      const svgBox = await page.$eval('#HistoryPlot svg', (svg) => svg.getBoundingClientRect().toJSON());
      await page.touchscreen.tap(svgBox.left + svgBox.width * 0.8, svgBox.top + svgBox.height * 0.3);
      await page.waitForSelector('#HistoryPlot.active');
      const tapped = await page.evaluate(() => ({ scrollY: window.scrollY, region: document.querySelector('#HistoryPlot svg').dataset.region }));
      const panned = await swipeOverPlot(page);
      assert.ok(Math.abs(panned.scrollY - tapped.scrollY) < 2, `the page stayed: ${tapped.scrollY} -> ${panned.scrollY}`);
      assert.notEqual(panned.region, tapped.region, 'the plot panned');
      // A touch elsewhere gives the finger back to the page.
      await page.touchscreen.tap(5, 5);
      await page.waitForSelector('#HistoryPlot:not(.active)');
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });
  }

  test('"Obrisi" asks in the page\'s own box: "Ne" keeps the task, "Da" deletes it (360 px)', async () => {
    const page = await openPage(phone);
    await page.evaluate(() => { window.confirm = () => { throw new Error('window.confirm used'); }; });
    await setTask(page, textbook);
    await fromMenu(page, 'zadatakSnimi', 'Form2');
    await setValue(page, '#saveName', '7');
    await page.click('#Form2Button1');
    // The save is confirmed by a note at the foot of the screen.
    await page.waitForFunction(() => document.getElementById('Toast').classList.contains('shown'));
    await page.click('#Form2Close');
    for (const [button, kept] of [['#ConfirmNo', true], ['#ConfirmYes', false]]) {
      await fromMenu(page, 'zadatakObrisi', 'Form3');
      await page.select('#Form3ComboBox1', '7');
      await page.waitForFunction(() => document.getElementById('chooserObjective').value !== '');
      await page.click('#Form3Button1');
      await page.waitForSelector('#ConfirmBox[open]');
      const box = await page.evaluate(() => ({
        text: document.getElementById('ConfirmText').textContent,
        modal: document.getElementById('ConfirmBox').matches(':modal'),
        focused: document.activeElement.id,
      }));
      assert.deepEqual(box, { text: 'Da li zaista zelite obrisati zadatak 7?', modal: true, focused: 'ConfirmNo' });
      await page.click(button);
      await page.waitForFunction(() => !document.getElementById('ConfirmBox').open);
      // The delete answers once the store has it.
      if (!kept) await page.waitForFunction(() => document.querySelectorAll('#Form3ComboBox1 option').length === 0, { timeout: 10000 });
      else await new Promise((resolve) => setTimeout(resolve, 300));
      const names = await page.$$eval('#Form3ComboBox1 option', (options) => options.map((o) => o.value));
      assert.deepEqual(names, kept ? ['7'] : [], button);
      const stored = await page.evaluate(() => Object.keys(localStorage).some((key) => key.endsWith('zad7.txt')));
      assert.equal(stored, kept, `${button}: the file in the store`);
      await page.click('#Form3Close');
    }
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  test('the study table scrolls in its box with "Rijesi" in view, and "Rijesi" brings the results into view (360 px)', async () => {
    const page = await openPage(phone);
    await solved(page);
    await page.waitForSelector('#StudySection:not([hidden])');
    await page.click('#IzracunajUticaj');
    await page.waitForSelector('#StudyTable tbody button');
    const layout = await page.evaluate(() => {
      const wrap = document.querySelector('#StudySection .table-wrap');
      const box = wrap.getBoundingClientRect();
      const button = document.querySelector('#StudyTable tbody button').getBoundingClientRect();
      return { scrolls: wrap.scrollWidth > wrap.clientWidth, wrapRight: box.right, wrapLeft: box.left,
        buttonRight: button.right, buttonLeft: button.left, pageWidth: document.documentElement.scrollWidth };
    });
    assert.ok(layout.scrolls, 'the table is wider than its box');
    assert.ok(layout.buttonRight <= layout.wrapRight + 1 && layout.buttonLeft >= layout.wrapLeft, 'Rijesi in the box');
    assert.ok(layout.pageWidth <= phone.width, 'the page itself does not scroll sideways');
    const k = await page.$eval('#StudyTable tbody tr:last-child td', (td) => td.textContent);
    await page.$eval('#StudyTable tbody tr:last-child button', (button) => button.scrollIntoView({ block: 'center' }));
    await page.click('#StudyTable tbody tr:last-child button');
    while (await page.evaluate(() => document.getElementById('InfoBox').open)) await takeBox(page);
    await solveSettled(page);
    await page.waitForFunction(() => {
      const box = document.getElementById('GroupBox2').getBoundingClientRect();
      return box.top >= -1 && box.top < window.innerHeight / 2;
    }, { timeout: 5000 });
    assert.equal(await page.$eval('#constant', (f) => f.value), k);
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  test('the exercise dialog is modal and every target is at least 44 px high (360 px)', async () => {
    const page = await openPage(phone);
    await fromMenu(page, 'zadatakVjezba', 'Vjezba');
    const found = await page.evaluate(() => {
      const dialog = document.getElementById('Vjezba');
      const small = [...dialog.querySelectorAll('input, select, button')]
        .map((e) => ({ id: e.id, h: e.getBoundingClientRect().height, w: e.getBoundingClientRect().width }))
        .filter((r) => r.h < 44 || r.w < 44);
      return { modal: dialog.matches(':modal'), small };
    });
    assert.deepEqual(found, { modal: true, small: [] });
    // The window behind is out of reach while the dialog is open.
    const behind = await page.evaluate(() => {
      const box = document.getElementById('Izracunaj').getBoundingClientRect();
      const hit = document.elementFromPoint(box.left + 2, box.top + 2);
      return hit === null || !document.getElementById('Izracunaj').contains(hit);
    });
    assert.ok(behind, 'Izracunaj is covered');
    await page.click('#VjezbaZatvori');
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  test('at 1280x800 the plot and the table stand side by side, both in view', async () => {
    const page = await openPage(laptop);
    await solved(page);
    await page.$eval('#Grafik', (g) => g.scrollIntoView({ block: 'start' }));
    const boxes = await page.evaluate(() => {
      const of = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
      const wrap = document.querySelector('#Grafik .table-wrap');
      return { plot: of('#HistoryPlot svg'), table: of('#Grafik .table-wrap'), lastHeader: of('#HistoryTable th:last-child'),
        tableScrollsInside: wrap.scrollWidth <= wrap.clientWidth || getComputedStyle(wrap).overflowX === 'auto' };
    });
    assert.ok(boxes.table.left >= boxes.plot.right, `table at ${boxes.table.left}, plot ends at ${boxes.plot.right}`);
    for (const [name, box] of Object.entries({ plot: boxes.plot, table: boxes.table })) {
      assert.ok(box.top >= 0 && box.top < laptop.height && box.bottom <= laptop.height, `${name} in view: ${box.top}..${box.bottom}`);
    }
    assert.ok(boxes.tableScrollsInside);
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });
};
