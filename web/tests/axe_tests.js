// The browser tests of the page's accessibility as axe-core (from npm) judges it: no
// violation at 360 and 1280 px with every section open (results, ending explained and
// unfolded, plot with the study's paths, study, check with its first error's working and
// practice), nor with the
// results of an earlier task greyed.
//   require('./axe_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');

module.exports = function addAxeTests(test, env) {
  const { openPage, takeBox, fromMenu, setTask, solveSettled, textbook, desktop, phone } = env;
  const axeSource = require.resolve('axe-core/axe.min.js');

  // The violations with the nodes they name, as one readable text.
  async function violations(page) {
    if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ path: axeSource });
    const found = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
      .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    return found;
  }

  async function openEverySection(page) {
    await setTask(page, textbook);
    await page.click('#IzracunajButton');
    await solveSettled(page);
    await page.waitForSelector('#HistoryPlot svg');
    // The working of an iteration, the study's paths and the study's table.
    await page.click('#HistoryTable tbody tr:nth-child(2)');
    await page.waitForFunction(() => document.getElementById('WorkingText').textContent !== '', { timeout: 10000 });
    await page.click('#StudyPaths');
    await page.waitForFunction(() => document.querySelectorAll('#HistoryPlot path.study-path').length > 0
      && !window.gradijent.studyPathsState().busy, { polling: 50, timeout: 30000 });
    await page.click('#IzracunajUticaj');
    await page.waitForFunction(() => document.querySelectorAll('#StudyTable tbody tr').length > 0
      && document.getElementById('StudySection').getAttribute('aria-busy') !== 'true', { polling: 50, timeout: 30000 });
    await page.evaluate(() => { document.getElementById('EndingDetails').open = true; });
    await fromMenu(page, 'zadatakProvjeri');
    await page.waitForFunction(() => !document.getElementById('Provjera').hidden
      && document.querySelectorAll('#CheckTable tbody tr').length > 0, { timeout: 15000 });
    // A wrong number shows the working of the first error, which scrolls sideways.
    await page.type('#CheckTable tbody tr:nth-child(2) input', '9');
    await page.waitForFunction(() => document.getElementById('CheckWorking').textContent !== '', { timeout: 15000 });
    await fromMenu(page, 'zadatakVjezbaj');
    await page.waitForFunction(() => !document.getElementById('Vjezbanje').hidden
      && document.getElementById('PracticePrompt').textContent !== '', { timeout: 15000 });
    const hidden = await page.evaluate(() => ['GroupBox2', 'Ending', 'Grafik', 'StudySection', 'Provjera', 'Vjezbanje']
      .filter((id) => document.getElementById(id).hidden));
    assert.deepEqual(hidden, [], 'every section is open');
  }

  for (const [label, viewport] of [['1280 px', desktop], ['360 px', phone]]) {
    test(`axe finds nothing with every section open, nor with the results of an earlier task greyed, at ${label}`, async () => {
      const page = await openPage(viewport);
      await openEverySection(page);
      assert.deepEqual(await violations(page), [], 'every section open');
      // A task that cannot be read: the results on view are the earlier task's.
      await page.$eval('#objective', (e) => { e.value = 'X^'; });
      await page.click('#IzracunajButton');
      await takeBox(page);
      await solveSettled(page);
      assert.equal(await page.$eval('#EarlierNote', (e) => e.hidden), false);
      assert.deepEqual(await violations(page), [], 'the earlier results greyed');
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });
  }
};
