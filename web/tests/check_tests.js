// The browser tests of "Provjeri moj rad": the page's table colours each number as
// gradijent-cli check judges it, marks the first wrong one's working, reads working
// files with their errors, and fits a phone.
//   require('./check_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { cliArgs } = require('./random_tasks.js');

module.exports = function addCheckTests(test, env) {
  const { openPage, takeBox, fromMenu, setTask, phone, cli, screenshots, textbook } = env;
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'gradijent-check-'));

  // The worked example as students do it, and a task whose first move is penalised.
  const workedExample = {
    objective: 'X^2+2Y^2', constraints: ['X+Y<=10'], x0: '2', y0: '1',
    accuracy: '0.0001', constant: '1', maximize: false,
  };
  const penalised = {
    objective: 'X^2+Y^2-10X-4Y', constraints: ['X+Y<=3'], x0: '0', y0: '0',
    accuracy: '0.01', constant: '10', maximize: false,
  };

  // gradijent-cli check on the same task and working file: its JSON and exit status.
  function cliCheck(task, csv, tolerance = '0') {
    const file = path.join(work, `working-${Date.now()}.csv`);
    fs.writeFileSync(file, csv);
    const args = cliArgs(task).filter((arg) => arg !== '--json');
    args[0] = 'check';
    args.push('--json', '--working', file, '--tolerance', tolerance);
    try {
      return { status: 0, report: JSON.parse(execFileSync(cli, args, { encoding: 'utf8' })) };
    } catch (error) {
      return { status: error.status, report: JSON.parse(error.stdout) };
    }
  }

  async function openCheck(page, task) {
    await setTask(page, task);
    await page.click(task.maximize ? '#Button1Maks' : '#Button2Min');
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', { timeout: 20000 });
    await fromMenu(page, 'zadatakProvjeri');
    await page.waitForSelector('#Provjera:not([hidden])');
  }

  async function typeCell(page, k, column, text) {
    const selector = `#CheckTable tbody tr[data-k="${k}"] input[data-column="${column}"]`;
    await page.click(selector, { clickCount: 3 });
    await page.keyboard.type(text);
  }

  // The verdicts come from the worker: read once the latest check has answered.
  const settled = (page) => page.waitForSelector('#Provjera:not([aria-busy])');

  async function cellState(page, k, column) {
    await settled(page);
    return page.$eval(`#CheckTable tbody tr[data-k="${k}"] input[data-column="${column}"]`,
      (input) => ({ verdict: ['right', 'wrong', 'consistent'].find((c) => input.classList.contains(c)) || '', title: input.title }));
  }

  // The page's own answer for what its table holds, beside the CLI's for the same file.
  async function sameAsCli(page, task, tolerance = '0') {
    const csv = await page.evaluate(async () => (await import(new URL('check.js', location.href))).tableCsv());
    const answer = await page.evaluate(async () => (await import(new URL('check.js', location.href))).recheck());
    const { status, report } = cliCheck(task, csv, tolerance);
    assert.deepEqual(answer.cells, report.cells);
    assert.deepEqual(answer.firstError, report.firstError);
    assert.equal(status, report.firstError === null ? 0 : 6);
    return answer;
  }

  test('check table: colours every number as gradijent-cli check judges it', async () => {
    const page = await openPage();
    await openCheck(page, workedExample);
    const rows = await page.$$eval('#CheckTable tbody tr', (trs) => trs.length);
    const historyFile = path.join(work, 'worked-history.csv');
    execFileSync(cli, [...cliArgs(workedExample), '--history', historyFile]);
    assert.equal(rows, fs.readFileSync(historyFile, 'utf8').trim().split('\n').length - 1);

    // The start as the log writes it, dy with the sign of 2Y^2's derivative lost, h with a comma.
    await typeCell(page, 0, 'X', '2');
    await typeCell(page, 0, 'Y', '1');
    await typeCell(page, 0, 'dx', '4.00000');
    await typeCell(page, 0, 'dy', '-4');
    await typeCell(page, 0, 'h', '-0,33333');
    assert.equal((await cellState(page, 0, 'X')).verdict, 'right');
    assert.equal((await cellState(page, 0, 'h')).verdict, 'right');
    const dy = await cellState(page, 0, 'dy');
    assert.equal(dy.verdict, 'wrong');
    assert.match(dy.title, /tacno je 4\.00000/);
    await settled(page);
    const marked = await page.$eval('#CheckWorking mark', (mark) => mark.textContent);
    assert.match(marked, /2Y\^2/);
    const answer = await sameAsCli(page, workedExample);
    assert.equal(answer.firstError.column, 'dy');

    // X1 moved from the typed numbers (X0 - dx*|h|), not from the run's exact ones: amber.
    await typeCell(page, 1, 'X', (2 - 4 * 0.33333).toFixed(5));
    assert.equal((await cellState(page, 1, 'X')).verdict, 'consistent');
    await sameAsCli(page, workedExample);

    // Hand rounding: wrong at five decimals, right within 0.001.
    await typeCell(page, 2, 'X', '0.2222');
    assert.equal((await cellState(page, 2, 'X')).verdict, 'wrong');
    await typeCell(page, 2, 'F', '0.0741');
    await page.click('#CheckTolerance');
    await page.keyboard.type('0,001');
    assert.equal((await cellState(page, 2, 'X')).verdict, 'right');
    await sameAsCli(page, workedExample, '0.001');
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  test('check table, penalised task: a penalty left out of dF/dX is marked, as in the CLI', async () => {
    const page = await openPage();
    await openCheck(page, penalised);
    const csvPath = path.join(work, 'penalised-history.csv');
    execFileSync(cli, [...cliArgs(penalised), '--history', csvPath]);
    const lines = fs.readFileSync(csvPath, 'utf8').trim().split('\n').slice(1, 3);
    const cells = lines.map((line) => line.split(','));
    // Row 0 right, row 1 with dF/dX left without its penalty: 2X-10 at X1.
    await typeCell(page, 0, 'X', cells[0][1]);
    await typeCell(page, 0, 'dx', cells[0][5]);
    await typeCell(page, 0, 'dy', cells[0][6]);
    await typeCell(page, 0, 'h', cells[0][7]);
    await typeCell(page, 1, 'X', cells[1][1]);
    await typeCell(page, 1, 'Y', cells[1][2]);
    await typeCell(page, 1, 'dx', (2 * Number(cells[1][1]) - 10).toFixed(5));
    const answer = await sameAsCli(page, penalised);
    assert.equal(answer.firstError.k, 1);
    assert.equal(answer.firstError.column, 'dx');
    assert.match(answer.firstError.note, /kazna/);
    await page.closeAll();
  });

  test('check table working files: a decimal-comma file fills the table, a malformed one names its line', async () => {
    const page = await openPage();
    await openCheck(page, workedExample);
    const good = path.join(work, 'rad.csv');
    fs.writeFileSync(good, 'k;X;Y;F;dx;dy;h\r\n0;2;1;6;4;4;-0,33333\r\n1;0,66667;-0,33333;;;;\r\n');
    const input = await page.$('#CheckFile');
    await input.uploadFile(good);
    await page.waitForFunction(() => document.querySelector('#CheckTable tbody tr[data-k="1"] input[data-column="X"]').value === '0,66667');
    assert.equal((await cellState(page, 1, 'X')).verdict, 'right');
    assert.equal((await sameAsCli(page, workedExample)).firstError, null);

    const bad = path.join(work, 'los.csv');
    fs.writeFileSync(bad, 'k,X\n0,2\n1,abc\n');
    await input.uploadFile(bad);
    const box = await takeBox(page);
    assert.match(box.text, /^Red 3, kolona 2: /);
    assert.equal(await page.$eval('#CheckTable tbody tr[data-k="1"] input[data-column="X"]', (e) => e.value), '0,66667');
    await page.closeAll();
  });

  // A sheet whose numbers make the method overflow: the check still answers (a fault of
  // the core is answered, never left waiting), and the worker solves the next task.
  test('check table: a sheet that overflows the method is answered, and a solve after it runs', async () => {
    const page = await openPage();
    await openCheck(page, workedExample);
    for (const [column, text] of [['X', '2'], ['Y', '1'], ['F', '6'], ['dx', '4'], ['dy', '4'], ['h', '1e38']]) {
      await typeCell(page, 0, column, text);
    }
    await typeCell(page, 1, 'X', '1');
    await typeCell(page, 1, 'Y', '1');
    await settled(page);
    assert.notEqual(await page.$eval('#CheckSummary', (e) => e.textContent), '');
    const report = await page.evaluate((task) => gradijent.solve(task), textbook);
    assert.equal(report.solution, JSON.parse(execFileSync(cli, cliArgs(textbook), { encoding: 'utf8' })).solution);
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  test('check table at phone width', async () => {
    const page = await openPage(phone);
    await openCheck(page, workedExample);
    await typeCell(page, 0, 'X', '2');
    await typeCell(page, 0, 'dx', '5');
    assert.equal((await cellState(page, 0, 'dx')).verdict, 'wrong');
    // The page itself does not scroll sideways; the table scrolls in its own box.
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(overflow <= 1, `the page is ${overflow} px wider than the phone`);
    const box = await page.$eval('#CheckTable tbody input', (e) => e.getBoundingClientRect().height);
    assert.ok(box >= 32, 'an input is tall enough to touch');
    if (screenshots) {
      await page.$eval('#Provjera', (e) => e.scrollIntoView());
      await page.screenshot({ path: path.join(screenshots, 'web-check-phone.png') });
    }
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });
};
