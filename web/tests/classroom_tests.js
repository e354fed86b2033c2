// The browser tests of a class's journey on the page: a set made by gradijent-cli
// exercises comes into the store whole (a zip or several files), the chooser shows each
// task's sense, the check table of a task survives a reload, and the page grades a
// class's workings to the same table as gradijent-cli grade --json.
//   require('./classroom_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { zipSync } = require('fflate');

module.exports = function addClassroomTests(test, env) {
  const { openPage, takeBox, fromMenu, setTask, value, solveSettled, desktop, phone } = env;
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'gradijent-classroom-'));
  const viewports = [['360 px', phone], ['1280 px', desktop]];
  let made = 0;

  // A set of gradijent-cli exercises in a folder of its own, with its task files and
  // index as the set's files, and the max/min of each task from its summary.
  function makeSet(seed, count = 3) {
    const dir = path.join(work, `skup-${++made}`);
    execFileSync(env.cli(), ['exercises', '--count', String(count), '--seed', String(seed),
      '--iterations', '2-3', '--out', dir], { encoding: 'utf8' });
    const names = fs.readFileSync(path.join(dir, 'imenaZad.txt'), 'latin1').split(/\r?\n/)
      .filter((line) => line !== '').map((line) => line.replace(/^zad(.*)\.txt$/, '$1'));
    const senses = {};
    for (const line of fs.readFileSync(path.join(dir, 'pregled.csv'), 'utf8').split(/\r?\n/).slice(1)) {
      if (line !== '') senses[line.split(',')[0]] = line.split(',')[1];
    }
    const files = ['imenaZad.txt', ...names.map((name) => `zad${name}.txt`)];
    return { dir, names, senses, files, paths: files.map((file) => path.join(dir, file)) };
  }

  function zipOf(set, zipName) {
    const entries = {};
    for (const file of fs.readdirSync(set.dir)) entries[`vjezba/${file}`] = new Uint8Array(fs.readFileSync(path.join(set.dir, file)));
    const file = path.join(work, zipName);
    fs.writeFileSync(file, zipSync(entries));
    return file;
  }

  async function importSet(page, files) {
    await page.evaluate(() => { document.getElementById('Toast').textContent = ''; });
    await fromMenu(page, 'zadatakUveziSkup');
    await (await page.$('#ImportSetFile')).uploadFile(...files);
  }

  const toast = (page) => page.waitForFunction(() => document.getElementById('Toast').textContent !== '', { polling: 20, timeout: 15000 })
    .then(() => page.$eval('#Toast', (element) => element.textContent));

  const storedFile = (page, name) => page.evaluate((key) => localStorage.getItem(key), `gradijent/fajl/${name}`);

  // The chooser's options: [value, text].
  async function chooser(page) {
    await fromMenu(page, 'zadatakPozovi', 'Form3');
    const options = await page.$$eval('#Form3ComboBox1 option', (list) => list.map((o) => [o.value, o.textContent]));
    await page.click('#Form3Close');
    return options;
  }

  async function answerConfirm(page, yes) {
    await page.waitForSelector('#ConfirmBox[open]');
    const question = await page.$eval('#ConfirmText', (element) => element.textContent);
    await page.click(yes ? '#ConfirmYes' : '#ConfirmNo');
    await page.waitForFunction(() => !document.getElementById('ConfirmBox').open);
    return question;
  }

  test('a set comes into the store whole, from a zip or from files, and the chooser shows each sense', async () => {
    const first = makeSet(11, 10);
    const second = makeSet(12, 10);
    assert.ok(second.names.includes('v03'), second.names.join(', '));
    assert.deepEqual(second.names, first.names);
    const zip = zipOf(first, 'skup.zip');
    for (const [label, viewport] of viewports) {
      const page = await openPage(viewport);
      // A task of another name is there before and stays.
      await page.evaluate(async () => {
        const storage = await import(new URL('storage.js', location.href));
        await storage.call({ op: 'save', task: { name: 'moj', objective: 'X^2+Y^2', constraints: ['X+Y<=3'], x0: '0', y0: '0', accuracy: '0.1', constant: '1', maximize: false } });
      });
      await importSet(page, [zip]);
      assert.equal(await toast(page), `Uvezeni zadaci iz skupa: ${first.names.join(', ')}.`, label);
      assert.deepEqual(await chooser(page), [['moj', 'moj (min)'], ...first.names.map((name) => [name, `${name} (${first.senses[name]})`])], label);
      for (const name of first.names) {
        const stored = (await storedFile(page, `zad${name}.txt`)).split('\r\n');
        const given = fs.readFileSync(path.join(first.dir, `zad${name}.txt`), 'latin1').split(/\r?\n/);
        assert.equal(stored[stored.indexOf('fccilja') + 1], given[given.indexOf('fccilja') + 1], `${label} ${name}`);
      }
      // The second set's files, chosen together, hold the same names: "Ne" keeps the store.
      const before = await page.evaluate(() => JSON.stringify(Object.entries(localStorage).filter(([key]) => key.startsWith('gradijent/fajl/')).sort()));
      await importSet(page, second.paths);
      assert.match(await answerConfirm(page, false), new RegExp(`Snimljeni zadaci ${first.names.join(', ')} vec postoje`), label);
      assert.equal(await page.evaluate(() => JSON.stringify(Object.entries(localStorage).filter(([key]) => key.startsWith('gradijent/fajl/')).sort())), before, label);
      // "Da" replaces them whole; the task of another name stays.
      await importSet(page, second.paths);
      await answerConfirm(page, true);
      assert.equal(await toast(page), `Uvezeni zadaci iz skupa: ${second.names.join(', ')}.`, label);
      for (const name of second.names) {
        assert.equal((await storedFile(page, `zad${name}.txt`)).replace(/\r\n/g, '\n'),
          fs.readFileSync(path.join(second.dir, `zad${name}.txt`), 'latin1').replace(/\r\n/g, '\n'), `${label} ${name}`);
      }
      assert.deepEqual(await chooser(page), [['moj', 'moj (min)'], ...second.names.map((name) => [name, `${name} (${second.senses[name]})`])], label);
      // Loading a task takes its stored sense into the window, and it solves as
      // gradijent-cli solves it from the set's folder with the sense stored there.
      const name = 'v03';
      await page.click(second.senses[name] === 'max' ? '#Button2Min' : '#Button1Maks');
      await fromMenu(page, 'zadatakPozovi', 'Form3');
      await page.select('#Form3ComboBox1', name);
      await page.waitForFunction(() => document.getElementById('chooserObjective').value !== '');
      await page.click('#Form3Button1');
      await page.waitForFunction(() => !document.getElementById('Form3').open);
      assert.equal(await page.$eval(second.senses[name] === 'max' ? '#Button1Maks' : '#Button2Min', (e) => e.checked), true, label);
      await page.click('#IzracunajButton');
      await solveSettled(page);
      const expected = JSON.parse(execFileSync(env.cli(), ['solve', '--dir', second.dir, '--task', name, '--json'], { encoding: 'utf8' }));
      assert.equal(await value(page, '#solution'), expected.solution, label);
      assert.equal(await value(page, '#iterations'), expected.iterations, label);
      // A file that is no task refuses the whole set, and nothing is written.
      const bad = path.join(work, 'zadlos.txt');
      fs.writeFileSync(bad, 'ovo nije zadatak\n');
      const stored = await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('gradijent/fajl/')).length);
      await importSet(page, [second.paths[1], bad]);
      assert.equal((await takeBox(page)).text, 'Fajl zadlos.txt nije zadatak ovog programa.\nSkup nije uvezen.', label);
      assert.equal(await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('gradijent/fajl/')).length), stored, label);
      assert.deepEqual(page.errors, [], label);
      await page.closeAll();
    }
  });

  const taskA = { objective: 'X^2+2Y^2', constraints: ['X+Y<=10'], x0: '2', y0: '1', accuracy: '0.0001', constant: '1', maximize: false };
  const taskB = { objective: 'X^2+Y^2-10X-4Y', constraints: ['X+Y<=3'], x0: '0', y0: '0', accuracy: '0.01', constant: '10', maximize: false };

  async function openCheck(page, task, confirm) {
    await setTask(page, task);
    await page.click('#Button2Min');
    await fromMenu(page, 'zadatakProvjeri');
    if (confirm !== undefined) return answerConfirm(page, confirm);
    await page.waitForSelector('#Provjera:not([hidden]):not([aria-busy])');
    return null;
  }

  const cell = (k, column) => `#CheckTable tbody tr[data-k="${k}"] input[data-column="${column}"]`;
  const cells = (page) => page.$$eval('#CheckTable tbody input', (list) => list.map((input) => input.value));
  const summary = (page) => page.waitForSelector('#Provjera:not([aria-busy])').then(() => page.$eval('#CheckSummary', (e) => e.textContent));

  test('the check table is kept per task across a reload, and another task asks before it is discarded', async () => {
    for (const [label, viewport] of viewports) {
      const page = await openPage(viewport);
      await openCheck(page, taskA);
      await page.click(cell(0, 'X'));
      await page.keyboard.type('2');
      await page.click(cell(0, 'F'));
      await page.keyboard.type('6');
      await page.click(cell(0, 'dx'));
      await page.keyboard.type('5');
      const typed = await cells(page);
      const verdicts = await summary(page);
      assert.match(verdicts, /^Tacno: 2 ; pogresno: 1 ; dosljedno: 0/, label);
      // After a reload the same task finds its numbers and verdicts.
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', { timeout: 20000 });
      await openCheck(page, taskA);
      assert.deepEqual(await cells(page), typed, label);
      assert.equal(await summary(page), verdicts, label);
      // Another task: "Ne" leaves the table of the first on view.
      const question = await openCheck(page, taskB, false);
      assert.equal(question, 'U tabeli su brojevi drugog zadatka. Da li zelite odbaciti tu tabelu?', label);
      assert.deepEqual(await cells(page), typed, label);
      assert.match(await page.$eval('#CheckTask', (e) => e.textContent), /X\^2\+2Y\^2/, label);
      // "Da" opens the other task's table empty and forgets the first one's numbers.
      await openCheck(page, taskB, true);
      await page.waitForFunction(() => /10X/.test(document.getElementById('CheckTask').textContent));
      await page.waitForSelector('#Provjera:not([aria-busy])');
      assert.ok((await cells(page)).every((text) => text === ''), label);
      await openCheck(page, taskA);
      assert.ok((await cells(page)).every((text) => text === ''), label);
      assert.deepEqual(page.errors, [], label);
      await page.closeAll();
    }
  });

  // gradijent-cli check --json on a working: each judged cell with its expected and own
  // values, and the marked working of the first error.
  function checkJson(set, name, csv) {
    const file = path.join(work, `rad-${Date.now()}.csv`);
    fs.writeFileSync(file, csv);
    let out;
    try {
      out = execFileSync(env.cli(), ['check', '--dir', set.dir, '--task', name, '--working', file, '--json'], { encoding: 'utf8' });
    } catch (error) {
      out = error.stdout;
    }
    return JSON.parse(out);
  }
  const checkCells = (set, name, csv) => checkJson(set, name, csv).cells;

  const columns = ['X', 'Y', 'F', 'dx', 'dy', 'h'];
  const zeros = (rows) => 'k,' + columns.join(',') + '\n' + Array.from({ length: rows }, (_, k) => `${k},0,0,0,0,0,0\n`).join('');
  function csvOf(values, rows) {
    let csv = 'k,' + columns.join(',') + '\n';
    for (let k = 0; k < rows; k++) csv += `${k},` + columns.map((c) => values[`${k} ${c}`]).join(',') + '\n';
    return csv;
  }

  // A class of six workings of a set: right, an error carried forward, one named by its
  // first line with decimal commas, a malformed one, one of an unknown task, one naming
  // none; and the table gradijent-cli grade --json gives for them.
  function makeClass(seed) {
    const set = makeSet(seed);
    const [v1, v2] = set.names;
    const radovi = path.join(work, `radovi-${++made}`);
    fs.mkdirSync(radovi);
    // Right: the expected numbers of two rows, as the checker gives them.
    const right = {};
    for (const c of checkCells(set, v1, zeros(2))) right[`${c.k} ${c.column}`] = c.expected;
    // An error carried forward: a wrong dx at k=0, then the numbers computed from it.
    const carried = { ...right, '0 dx': String(Number(right['0 dx']) + 1) };
    for (const c of checkCells(set, v1, csvOf(carried, 2))) {
      if (c.k === 1 || c.column === 'h') carried[`${c.k} ${c.column}`] = c.own;
    }
    const second = {};
    for (const c of checkCells(set, v2, zeros(1))) second[`${c.k} ${c.column}`] = c.expected;
    const workings = {
      [`${v1}-ana.csv`]: csvOf(right, 2),
      [`${v1}-bojan.csv`]: csvOf(carried, 2),
      'cedo.csv': `zadatak: ${v2}\n` + csvOf(second, 1).replace(/,/g, ';').replace(/\./g, ','),
      [`${v1}-dino.csv`]: 'k,X\n0,2\n1,0.6a\n',
      'v99-edo.csv': 'k,X\n0,2\n',
      'fata.csv': 'k,X\n0,2\n',
    };
    for (const [file, text] of Object.entries(workings)) fs.writeFileSync(path.join(radovi, file), text);
    let cliOut;
    try {
      cliOut = execFileSync(env.cli(), ['grade', '--set', set.dir, '--workings', radovi, '--json'], { encoding: 'utf8' });
    } catch (error) {
      assert.equal(error.status, 1); // some workings are refused
      cliOut = error.stdout;
    }
    const expected = JSON.parse(cliOut);
    // The table's own sense, apart from the command line.
    const byFile = Object.fromEntries(expected.students.map((s) => [s.file, s]));
    assert.equal(byFile[`${v1}-ana.csv`].score, 100);
    assert.equal(byFile[`${v1}-ana.csv`].firstError, null);
    assert.deepEqual(byFile[`${v1}-bojan.csv`].firstError, { k: 0, column: 'dx' });
    assert.ok(byFile[`${v1}-bojan.csv`].consistent > 0);
    assert.equal(byFile['cedo.csv'].task, v2);
    assert.deepEqual(expected.refused.map((r) => r.file), ['fata.csv', `${v1}-dino.csv`, 'v99-edo.csv']);
    return { set, v1, v2, radovi, workings, expected };
  }

  test('the page grades a class to the table of gradijent-cli grade --json', async () => {
    const { set, radovi, workings, expected } = makeClass(21);
    const rowsOf = (answer) => answer.students.map((s) => [s.file, s.task, s.right, s.consistent, s.wrong,
      s.firstError ? `k=${s.firstError.k} ${s.firstError.column}` : '', s.score].map(String));
    const refusedOf = (answer) => answer.refused.map((r) => `Nije pregledan: ${r.file}: ${r.reason}`);
    const zip = path.join(work, 'radovi.zip');
    fs.writeFileSync(zip, zipSync(Object.fromEntries(Object.entries(workings).map(([file, text]) => [`radovi/${file}`, new TextEncoder().encode(text)]))));
    const setZip = zipOf(set, 'skup-razred.zip');
    // The set as a zip and the workings as files at 360 px; the set as files and the
    // workings as a zip at 1280 px.
    const choices = [[phone, [setZip], Object.keys(workings).map((file) => path.join(radovi, file))], [desktop, set.paths, [zip]]];
    for (const [viewport, setFiles, workingFiles] of choices) {
      const page = await openPage(viewport);
      await fromMenu(page, 'zadatakPregledaj', 'Pregled');
      await (await page.$('#PregledSkup')).uploadFile(...setFiles);
      await (await page.$('#PregledRadovi')).uploadFile(...workingFiles);
      await page.click('#PregledPregledaj');
      await page.waitForFunction(() => /^Pregledano/.test(document.getElementById('PregledStatus').textContent), { timeout: 30000 });
      const rows = await page.$$eval('#PregledTable tbody tr', (list) => list.map((tr) => Array.from(tr.cells).map((td) => td.textContent)));
      const refused = await page.$$eval('#PregledOdbijeni li', (list) => list.map((li) => li.textContent));
      assert.deepEqual(rows, rowsOf(expected), `${viewport.width} px`);
      assert.deepEqual(refused, refusedOf(expected), `${viewport.width} px`);
      // The dialog fits the screen's width.
      const fits = await page.$eval('#Pregled', (dialog) => dialog.getBoundingClientRect().right <= window.innerWidth + 0.5);
      assert.ok(fits, `${viewport.width} px`);
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    }
  });

  // The table's rows as [file, score] pairs, in the order on view.
  const filesAndScores = (page) => page.$$eval('#PregledTable tbody tr', (list) => list.map((tr) => [tr.cells[0].textContent, Number(tr.cells[6].textContent)]));
  const sortState = (page) => page.$$eval('#PregledTable thead th', (list) => list.map((th) => th.getAttribute('aria-sort')));

  async function gradeOnPage(page, klass) {
    await fromMenu(page, 'zadatakPregledaj', 'Pregled');
    await (await page.$('#PregledSkup')).uploadFile(...klass.set.paths);
    await (await page.$('#PregledRadovi')).uploadFile(...Object.keys(klass.workings).map((file) => path.join(klass.radovi, file)));
    await page.click('#PregledPregledaj');
    await page.waitForFunction(() => /^Pregledano/.test(document.getElementById('PregledStatus').textContent), { timeout: 30000 });
  }

  test('the class table sorts by a clicked header, by mouse and by keyboard, and again reversed', async () => {
    const klass = makeClass(22);
    const pairs = klass.expected.students.map((s) => [s.file, s.score]);
    // Ties keep the order of the file names, in either direction.
    const byScore = (sign) => pairs.map((p, i) => [p, i]).sort((a, b) => sign * (a[0][1] - b[0][1]) || a[1] - b[1]).map(([p]) => p);
    const byFile = [...pairs].sort((a, b) => (a[0] < b[0] ? -1 : 1));
    assert.ok(new Set(pairs.map((p) => p[1])).size > 1, 'the scores differ');
    for (const [label, viewport] of viewports) {
      const page = await openPage(viewport);
      await gradeOnPage(page, klass);
      assert.deepEqual(await filesAndScores(page), pairs, label);
      assert.deepEqual(await sortState(page), Array(7).fill(null), label);
      // Bodovi by the mouse: ascending, then the same header again descending.
      await page.click('#PregledTable th button[data-column="6"]');
      assert.deepEqual(await filesAndScores(page), byScore(1), label);
      assert.deepEqual(await sortState(page), [null, null, null, null, null, null, 'ascending'], label);
      await page.click('#PregledTable th button[data-column="6"]');
      assert.deepEqual(await filesAndScores(page), byScore(-1), label);
      assert.deepEqual(await sortState(page), [null, null, null, null, null, null, 'descending'], label);
      // Rad by the keyboard: Tab from the header's last button backwards, Enter and Space.
      await page.focus('#PregledTable th button[data-column="1"]');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal(await page.evaluate(() => document.activeElement.dataset.column), '0', label);
      await page.keyboard.press('Enter');
      assert.deepEqual(await filesAndScores(page), byFile, label);
      assert.deepEqual(await sortState(page), ['ascending', null, null, null, null, null, null], label);
      assert.equal(await page.evaluate(() => document.activeElement.dataset.column), '0', label);
      await page.keyboard.press('Space');
      assert.deepEqual(await filesAndScores(page), [...byFile].reverse(), label);
      assert.deepEqual(await sortState(page), ['descending', null, null, null, null, null, null], label);
      // A new grading shows the order of the file names again.
      await page.click('#PregledPregledaj');
      await page.waitForFunction(() => document.querySelector('#PregledTable th[aria-sort]') === null);
      assert.deepEqual(await filesAndScores(page), pairs, label);
      assert.deepEqual(page.errors, [], label);
      await page.closeAll();
    }
  });

  test("a click on a student's row opens the marked working the check gives for it", async () => {
    const klass = makeClass(23);
    const csv = (file) => fs.readFileSync(path.join(klass.radovi, file), 'utf8');
    for (const [label, viewport] of viewports) {
      const page = await openPage(viewport);
      await gradeOnPage(page, klass);
      assert.equal(await page.$eval('#PregledRad', (e) => e.hidden), true, label);
      let marks = 0;
      for (const student of klass.expected.students) {
        // The file name's button by the keyboard at 360 px, the row's other cell by the mouse at 1280 px.
        if (viewport === phone) {
          await page.focus(`#PregledTable tbody tr[data-file="${student.file}"] button`);
          await page.keyboard.press('Enter');
        } else {
          await page.click(`#PregledTable tbody tr[data-file="${student.file}"] td:nth-child(3)`);
        }
        await page.waitForFunction((file) => document.getElementById('PregledRadNaslov').textContent.startsWith(`Rad ${file},`), {}, student.file);
        const shown = await page.evaluate(() => ({
          hidden: document.getElementById('PregledRad').hidden,
          title: document.getElementById('PregledRadNaslov').textContent,
          marks: document.getElementById('PregledRadOcjena').textContent,
          cells: Array.from(document.querySelectorAll('#PregledRadBrojevi li'), (li) => [li.className, li.textContent]),
          working: document.getElementById('PregledRadGreska').textContent,
          marked: Array.from(document.querySelectorAll('#PregledRadGreska mark'), (m) => m.textContent),
          current: Array.from(document.querySelectorAll('#PregledTable tbody tr[aria-current="true"]'), (tr) => tr.dataset.file),
        }));
        assert.equal(shown.hidden, false, label);
        assert.equal(shown.title, `Rad ${student.file}, zadatak ${student.task}`, label);
        assert.equal(shown.marks, `Tacno ${student.right}, dosljedno ${student.consistent}, pogresno ${student.wrong}, bodovi ${student.score}`, label);
        assert.deepEqual(shown.current, [student.file], label);
        // gradijent-cli check of the same working (its naming line cut off) gives the same.
        const text = csv(student.file).replace(/^zadatak:.*\n/, '');
        const check = checkJson(klass.set, student.task, text);
        assert.deepEqual(shown.cells, check.cells.map((c) => [c.verdict, c.text]), `${label} ${student.file}`);
        if (check.firstError === null) {
          assert.equal(shown.working, 'Svi brojevi su tacni ili dosljedni.', label);
          assert.deepEqual(shown.marked, [], label);
        } else {
          const e = check.firstError;
          assert.equal(shown.working, `Prva greska: k=${e.k} ${e.column}\n` + e.working.map((line) => line + '\n').join('') + e.note, label);
          assert.deepEqual(shown.marked, e.mark.length > 0 ? [e.working[e.mark.line].substr(e.mark.begin, e.mark.length)] : [], label);
          marks += shown.marked.length;
        }
      }
      // The carried error's working has its faulty spot marked.
      assert.ok(marks > 0, label);
      assert.deepEqual(page.errors, [], label);
      await page.closeAll();
    }
  });

  test('the class summary downloads as the PDF of gradijent-cli grade --out NAME.pdf', async () => {
    const klass = makeClass(24);
    const cliPdf = path.join(work, 'razred-cli.pdf');
    try {
      execFileSync(env.cli(), ['grade', '--set', klass.set.dir, '--workings', klass.radovi, '--out', cliPdf], { encoding: 'utf8' });
    } catch (error) {
      assert.equal(error.status, 1); // some workings are refused
    }
    // The command line's PDF names its apostrophe by the standard encoding's quoteright,
    // jsPDF by WinAnsi's quotesingle: the same character of the line.
    const pages = (pdf) => execFileSync('/usr/bin/pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).replace(/\u2019/g, "'")
      .split('\f').filter((p) => p.trim() !== '');
    const page = await openPage(desktop);
    await gradeOnPage(page, klass);
    env.forgetDownload('pregled-radova.pdf');
    await page.click('#PregledPdf');
    const bytes = await env.waitForDownload('pregled-radova.pdf', 20000);
    assert.equal(bytes.subarray(0, 5).toString('latin1'), '%PDF-');
    const pdf = path.join(work, 'pregled-radova.pdf');
    fs.writeFileSync(pdf, bytes);
    const got = pages(pdf);
    // The table on page 1, then a page per student.
    assert.equal(got.length, 1 + klass.expected.students.length);
    klass.expected.students.forEach((student, i) => {
      assert.match(got[0], new RegExp(`${student.file.replace(/\./g, '\\.')}\\s+${student.task}\\s+${student.right}\\s+${student.consistent}\\s+${student.wrong}\\s+${student.score}\\n`), student.file);
      assert.ok(got[1 + i].includes(`Rad ${student.file}, zadatak ${student.task}`), student.file);
      assert.ok(got[1 + i].includes(`bodovi ${student.score}`), student.file);
    });
    for (const refused of klass.expected.refused) assert.ok(got[0].includes(`Nije pregledan: ${refused.file}: ${refused.reason}`), refused.file);
    // The same words as the command line's summary, page for page.
    const words = (text) => text.split(/\s+/).filter((w) => w !== '');
    assert.deepEqual(got.map(words), pages(cliPdf).map(words));
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });
};
