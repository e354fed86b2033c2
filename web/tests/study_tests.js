// The browser tests of the panel "Uticaj konstante K": its table and sentence equal what
// gradijent-cli study prints for the same task, at desktop and phone widths; a row's
// "Rijesi" solves with its K; a bad list is refused with a box.
//   require('./study_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const { execFileSync } = require('child_process');

module.exports = function addStudyTests(test, env) {
  const { openPage, takeBox, setTask, setValue, value, textbook, cli, desktop, phone, screenshots } = env;

  const minimum = {
    objective: 'X^2+2Y^2', constraints: ['X+Y>=3'], x0: '3', y0: '3',
    accuracy: '0.001', constant: '10', maximize: false,
  };

  function studyArgs(task, constants) {
    const args = ['study', '--objective', task.objective, '--x0', task.x0, '--y0', task.y0, '--accuracy', task.accuracy];
    for (const line of task.constraints) args.push('--constraint', line);
    args.push(task.maximize ? '--max' : '--min');
    if (constants) args.push('--constants=' + constants);
    return args;
  }

  function cliStudy(task, constants) {
    const rows = JSON.parse(execFileSync(cli(), [...studyArgs(task, constants), '--json'], { encoding: 'utf8' }));
    const plain = execFileSync(cli(), studyArgs(task, constants), { encoding: 'utf8' }).trimEnd().split('\n');
    return { rows, reference: plain[plain.length - 2], summary: plain[plain.length - 1] };
  }

  async function solveAndOpenStudy(page, task) {
    await setTask(page, task);
    await page.click(task.maximize ? '#Button1Maks' : '#Button2Min');
    await page.click('#Izracunaj');
    await page.waitForFunction(() => !document.getElementById('StudySection').hidden, { timeout: 15000 });
    await page.waitForFunction(() => document.body.getAttribute('aria-busy') !== 'true', { polling: 50, timeout: 15000 });
  }

  async function runStudy(page) {
    await page.click('#IzracunajUticaj');
    await page.waitForFunction(() => document.getElementById('StudySection').getAttribute('aria-busy') !== 'true'
      && document.getElementById('StudySummary').textContent !== 'Racunam...', { polling: 50, timeout: 30000 });
  }

  async function tableRows(page) {
    return page.$$eval('#StudyTable tbody tr', (trs) => trs.map((tr) => Array.from(tr.cells).slice(0, 7).map((td) => td.textContent)));
  }

  const words = { converged: 'kraj', diverged: 'divergira', bound: 'granica', fault: 'greska', refused: 'odbijen', cancelled: 'prekinut' };

  for (const [label, viewport] of [['1280 px', desktop], ['360 px', phone]]) {
    test(`study panel at ${label}: the default list, the table and the sentence as gradijent-cli study prints them`, async () => {
      const page = await openPage(viewport);
      for (const task of [textbook, minimum]) {
        await solveAndOpenStudy(page, task);
        const sign = task.maximize ? '-' : '';
        assert.equal(await value(page, '#StudyConstants'), [1, 10, 100, 1000, 10000].map((k) => sign + k).join(','));
        await runStudy(page);
        const expected = cliStudy(task);
        const shown = await tableRows(page);
        assert.equal(shown.length, expected.rows.length);
        expected.rows.forEach((row, i) => {
          assert.deepEqual(shown[i], [String(row.constant), words[row.ending], row.iterations, row.solution,
            row.f || '', row.violation || '', row.distance || ''], `row ${i} of ${task.objective}`);
        });
        assert.equal(await page.$eval('#StudySummary', (e) => e.textContent), expected.reference + '\n' + expected.summary);
        // One mark per curve for each run of the punishing sign, inside the svg and the page.
        const plot = await page.evaluate(() => {
          const svg = document.querySelector('#StudyPlot svg');
          const box = svg.getBoundingClientRect();
          return {
            marks: svg.querySelectorAll('[class^="mark-"]').length,
            right: box.right,
            pageWidth: document.documentElement.scrollWidth,
          };
        });
        assert.equal(plot.marks, 2 * expected.rows.filter((r) => r.distance !== null).length);
        assert.ok(plot.right <= viewport.width + 0.5, `plot ends at ${plot.right}`);
        assert.ok(plot.pageWidth <= viewport.width, `page is ${plot.pageWidth} px wide`);
        if (screenshots && task === textbook) {
          const section = await page.$('#StudySection');
          await section.screenshot({ path: path.join(screenshots, `study-panel-${viewport.width}.png`) });
        }
      }
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });
  }

  test('study panel: a row\'s "Rijesi" solves with its K as Izracunaj does', async () => {
    const page = await openPage();
    await solveAndOpenStudy(page, textbook);
    await runStudy(page);
    const rows = await tableRows(page);
    const row = 2;
    await page.click(`#StudyTable tbody tr:nth-child(${row + 1}) button`);
    await page.waitForFunction((k) => document.getElementById('constant').value === k
      && document.body.getAttribute('aria-busy') !== 'true', { polling: 50, timeout: 15000 }, rows[row][0]);
    await page.waitForFunction((s) => document.getElementById('solution').value === s, { timeout: 15000 }, rows[row][3]);
    assert.equal(await value(page, '#iterations'), rows[row][2]);
    // The same task: the study stays on view.
    assert.deepEqual(await tableRows(page), rows);
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  test('study panel: a bad list is refused with a box, a K of the wrong sign is named', async () => {
    const page = await openPage(phone);
    await solveAndOpenStudy(page, textbook);
    await setValue(page, '#StudyConstants', '-1,,x');
    await page.click('#IzracunajUticaj');
    const box = await takeBox(page);
    let refusal = '';
    try {
      execFileSync(cli(), [...studyArgs(textbook, '-1,,x')], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    } catch (error) {
      assert.equal(error.status, 2);
      refusal = error.stderr.trimEnd();
    }
    assert.equal(box.text, refusal);
    await setValue(page, '#StudyConstants', '1, -100');
    await runStudy(page);
    const expected = cliStudy(textbook, '1,-100');
    assert.equal((await tableRows(page)).length, 2);
    assert.equal(await page.$eval('#StudySummary', (e) => e.textContent), expected.reference + '\n' + expected.summary);
    assert.match(expected.summary, /K=1 nema znak kazne/);
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });
};
