// The browser tests of the page's small texts: the readout told again when "F sa kaznama"
// is switched, "Trazi" with next and previous, the check's summary on two lines, and an
// exercise preview that never shows the task of a seed no longer in the field.
//   require('./texts_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');

module.exports = function addTextsTests(test, env) {
  const { openPage, setTask, setValue, solveSettled, fromMenu, textbook, desktop, phone } = env;

  async function solved(page, task = textbook) {
    await setTask(page, task);
    await page.click('#IzracunajButton');
    await solveSettled(page);
    await page.waitForSelector('#HistoryPlot svg');
    await page.$eval('#HistoryPlot', (plot) => plot.scrollIntoView({ block: 'center' }));
  }

  test('the readout is told again in the landscape switched on and off with "F sa kaznama" (1280 px)', async () => {
    const page = await openPage(desktop);
    await solved(page);
    const at = await page.$eval('#HistoryPlot svg', (svg) => {
      const box = svg.getBoundingClientRect();
      const area = JSON.parse(svg.dataset.area);
      const scale = box.width / svg.viewBox.baseVal.width;
      return { x: box.left + (area.left + area.width * 0.8) * scale, y: box.top + (area.top + area.height * 0.2) * scale };
    });
    await page.mouse.move(at.x, at.y);
    await page.waitForFunction(() => / ; F=/.test(document.getElementById('PlotReadout').textContent));
    const plain = await page.$eval('#PlotReadout', (e) => e.textContent);
    const point = plain.match(/^X=(\S+) ; Y=(\S+) ; /);
    await page.mouse.move(0, 0);
    const rows = [[true, 'F sa kaznama'], [false, 'F']];
    for (const [on, name] of rows) {
      await page.click('#PenaltyLandscape');
      const text = await page.$eval('#PlotReadout', (e) => e.textContent);
      assert.equal(await page.$eval('#PenaltyLandscape', (e) => e.checked), on);
      // The same point, its value in the landscape now shown.
      assert.ok(text.startsWith(`X=${point[1]} ; Y=${point[2]} ; ${name}=`), text);
      if (!on) assert.equal(text, plain);
    }
    // The point lies outside X+Y<=3, where the penalties count: the values differ.
    await page.click('#PenaltyLandscape');
    assert.notEqual(await page.$eval('#PlotReadout', (e) => e.textContent).then((t) => t.split('=').pop()), plain.split('=').pop());
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  test('"Trazi" goes to the next and the previous iteration that holds the text, round at the ends (360 px)', async () => {
    const page = await openPage(phone);
    await solved(page);
    await page.click('#ProcedureButton');
    await page.waitForSelector('#ProcedureDialog[open]');
    await page.type('#ProcedureSearch', 'Nove tacke su');
    await page.waitForFunction(() => /\(1 od \d+\)$/.test(document.getElementById('ProcedureMatches').textContent), { timeout: 20000 });
    const first = await page.$eval('#ProcedureMatches', (e) => e.textContent);
    const count = Number(first.match(/od (\d+)\)$/)[1]);
    assert.ok(count >= 10, first);
    const where = () => page.$eval('#ProcedureMatches', (e) => e.textContent.match(/iteracija (\d+) \((\d+) od/).slice(1).map(Number));
    const steps = [['#ProcedureNext', 2], ['#ProcedureNext', 3], ['#ProcedurePrevious', 2], ['#ProcedurePrevious', 1],
      ['#ProcedurePrevious', count], ['#ProcedureNext', 1]];
    for (const [button, position] of steps) {
      await page.click(button);
      const [k, at] = await where();
      assert.equal(at, position, button);
      // The iteration named is in the text, its line marked.
      await page.waitForSelector(`#ProcedureText span[data-k="${k}"] mark`, { timeout: 15000 });
    }
    // Shift+Enter in the field goes back, as "Prethodni" does.
    await page.focus('#ProcedureSearch');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Shift');
    assert.equal((await where())[1], count);
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  test('the check\'s summary keeps its line break (360 px)', async () => {
    const page = await openPage(phone);
    await setTask(page, textbook);
    await fromMenu(page, 'zadatakProvjeri');
    await page.waitForSelector('#Provjera:not([hidden])');
    // What is read is what is shown: innerText keeps a break only where the style shows it.
    const shown = await page.$eval('#CheckSummary', (e) => {
      e.textContent = 'Tacno: 1 ; pogresno: 0 ; dosljedno: 0\nSvi brojevi su tacni ili dosljedni.';
      return e.innerText;
    });
    assert.equal(shown, 'Tacno: 1 ; pogresno: 0 ; dosljedno: 0\nSvi brojevi su tacni ili dosljedni.');
    await page.closeAll();
  });

  test('the exercise preview empties when the seed changes and shows only the newest seed\'s task (1280 px)', async () => {
    const page = await openPage(desktop);
    await fromMenu(page, 'zadatakVjezba', 'Vjezba');
    const previewOf = async (seed) => {
      await setValue(page, '#VjezbaSeed', seed);
      await page.$eval('#VjezbaSeed', (e) => e.dispatchEvent(new Event('input', { bubbles: true })));
      // At once: nothing of the seed before.
      assert.equal(await page.$eval('#VjezbaPreview', (e) => e.value), '', `seed ${seed}`);
      await page.waitForFunction(() => document.getElementById('VjezbaPreview').value.startsWith('Zadatak v'), { timeout: 20000 });
      return page.$eval('#VjezbaPreview', (e) => e.value);
    };
    const one = await previewOf('1');
    const two = await previewOf('2');
    assert.notEqual(one, two);
    // Seeds changed faster than a preview is made: the last one's task is shown.
    for (const seed of ['1', '3', '1', '2']) {
      await setValue(page, '#VjezbaSeed', seed);
      await page.$eval('#VjezbaSeed', (e) => e.dispatchEvent(new Event('input', { bubbles: true })));
      await new Promise((resolve) => setTimeout(resolve, 120 + Math.random() * 200));
    }
    await page.waitForFunction(() => document.getElementById('VjezbaPreview').value.startsWith('Zadatak v'), { timeout: 20000 });
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(await page.$eval('#VjezbaPreview', (e) => e.value), two);
    await page.click('#VjezbaZatvori');
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });
};
