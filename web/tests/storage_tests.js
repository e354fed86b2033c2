// The browser tests of the stored tasks: what is saved, changed and deleted stays so
// across reloads, tabs and a closed browser; a full store and the import's refusals
// leave every index line with its file and every file with its line.
//   require('./storage_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

module.exports = function addStorageTests(test, env) {
  const { openPage, takeBox, fromMenu, setTask, setValue, value, textbook } = env;
  const index = 'imenaZad.txt';
  const fullMessage = (fileName) =>
    `Fajl ${fileName} nije moguce snimiti.\nPreglednik nema vise mjesta za snimljene zadatke.`;
  const unreadableMessage = 'Fajl nije moguce procitati ili je veci od 1 MB!\nZadatak nije uvezen.';

  async function waitReady(page) {
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', { timeout: 20000 });
  }

  async function reload(page) {
    await page.reload({ waitUntil: 'load' });
    await waitReady(page);
  }

  // The open box's text, or null when none opens within ms.
  async function boxWithin(page, ms = 300) {
    try {
      await page.waitForSelector('#InfoBox[open]', { timeout: ms });
    } catch {
      return null;
    }
    return takeBox(page);
  }

  async function save(page, name, task = textbook) {
    await setTask(page, task);
    await fromMenu(page, 'zadatakSnimi', 'Form2');
    await setValue(page, '#saveName', name);
    await page.click('#Form2Button1');
    const box = await boxWithin(page);
    await page.click('#Form2Close');
    return box;
  }

  // The names "Pozovi..." lists, and the message it shows first ('' for none).
  async function listed(page) {
    await fromMenu(page, 'zadatakPozovi');
    await page.waitForSelector('#InfoBox[open], #Form3[open]');
    const message = await page.evaluate(() => document.getElementById('InfoBox').open)
      ? (await takeBox(page)).text : '';
    await page.waitForSelector('#Form3[open]');
    const names = await page.$$eval('#Form3ComboBox1 option', (options) => options.map((o) => o.value));
    await page.click('#Form3Close');
    return { names, message };
  }

  // "Obrisi" asks first; "Da" deletes.
  async function confirmDelete(page) {
    await page.waitForSelector('#ConfirmBox[open]');
    await page.click('#ConfirmYes');
    await page.waitForFunction(() => !document.getElementById('ConfirmBox').open);
  }

  // Opens the chooser in a mode and chooses a task; its fields are filled.
  async function choose(page, item, name) {
    await fromMenu(page, item, 'Form3');
    await page.select('#Form3ComboBox1', name);
    await page.waitForFunction(() => document.getElementById('chooserObjective').value !== '');
  }

  // Every stored file by name, as the page keeps them.
  function store(page) {
    return page.evaluate(async () => {
      const { prefix } = await import(new URL('storage.js', location.href));
      const files = {};
      for (let i = 0; i < localStorage.length; i++) {
        const key = localStorage.key(i);
        if (key.startsWith(prefix)) files[key.slice(prefix.length)] = localStorage.getItem(key);
      }
      return files;
    });
  }

  // Every index line has its task file and every task file its index line.
  function assertConsistent(files, what) {
    const lines = (files[index] || '').split('\r\n').filter((line) => line !== '');
    const taskFiles = Object.keys(files).filter((name) => name !== index);
    assert.deepEqual([...taskFiles].sort(), [...lines].sort(), what);
  }

  test('saved tasks survive a reload, a second tab and a change or delete', async () => {
    const page = await openPage();
    await page.evaluate(() => localStorage.clear());
    // Saved out of the order of their names, which is the order the page's mending of a
    // lost index would give them: only an index that was never lost keeps B before A.
    assert.equal(await save(page, 'B'), null);
    assert.equal(await save(page, 'A'), null);
    assert.deepEqual(await listed(page), { names: ['B', 'A'], message: '' });
    assert.equal((await store(page))[index], 'zadB.txt\r\nzadA.txt\r\n');
    // Each reload is one more round through the module's files; the third save replaces
    // an index that earlier rounds had already replaced.
    await reload(page);
    assert.deepEqual(await listed(page), { names: ['B', 'A'], message: '' });
    assert.equal(await save(page, 'C'), null);
    assert.deepEqual(await listed(page), { names: ['B', 'A', 'C'], message: '' });
    assert.equal((await store(page))[index], 'zadB.txt\r\nzadA.txt\r\nzadC.txt\r\n');
    await reload(page);
    assert.deepEqual(await listed(page), { names: ['B', 'A', 'C'], message: '' });

    await choose(page, 'zadatakPromijeni', 'A');
    await setValue(page, '#chooserObjective', '-X^2-Y^2+2X');
    await page.click('#Form3Button1');
    assert.equal(await boxWithin(page), null);
    await page.click('#Form3Close');
    await choose(page, 'zadatakObrisi', 'B');
    await page.click('#Form3Button1');
    await confirmDelete(page);
    assert.equal(await boxWithin(page), null);
    await page.click('#Form3Close');
    await reload(page);
    assert.deepEqual(await listed(page), { names: ['A', 'C'], message: '' });
    await choose(page, 'zadatakPozovi', 'A');
    assert.equal(await value(page, '#chooserObjective'), '-X^2-Y^2+2X');
    await page.click('#Form3Close');
    assertConsistent(await store(page), 'after a change and a delete');

    // A second tab sees the same tasks, and what it saves is seen by the first.
    const tab = await page.browserContext().newPage();
    await tab.goto(page.url(), { waitUntil: 'load' });
    await waitReady(tab);
    assert.deepEqual((await listed(tab)).names, ['A', 'C']);
    assert.equal(await save(tab, 'D'), null);
    // A tab in the background gets no animation frames, which clicks wait for.
    await page.bringToFront();
    assert.deepEqual((await listed(page)).names, ['A', 'C', 'D']);
    // Deleting the last tasks leaves an index without lines, which lists nothing.
    for (const name of ['A', 'C', 'D']) {
      await choose(page, 'zadatakObrisi', name);
      await page.click('#Form3Button1');
      await confirmDelete(page);
      assert.equal(await boxWithin(page), null, name);
      await page.click('#Form3Close');
    }
    await tab.bringToFront();
    await reload(tab);
    assert.deepEqual(await listed(tab), { names: [], message: '' });
    assert.deepEqual(await store(tab), { [index]: '' });
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  test('a task keeps its sense: saved with min, it loads as min over max', async () => {
    const page = await openPage();
    await page.evaluate(() => localStorage.clear());
    await page.click('#Button2Min');
    assert.equal(await save(page, 'S'), null);
    assert.ok((await store(page))['zadS.txt'].endsWith('konstanta\r\n-10\r\nsmjer\r\nmin\r\n'));
    await page.click('#Button1Maks');
    assert.equal(await save(page, 'T'), null);
    assert.ok((await store(page))['zadT.txt'].endsWith('konstanta\r\n-10\r\nsmjer\r\nmax\r\n'));
    for (const [name, checked] of [['S', '#Button2Min'], ['T', '#Button1Maks']]) {
      await page.click(checked === '#Button2Min' ? '#Button1Maks' : '#Button2Min');
      await choose(page, 'zadatakPozovi', name);
      await page.click('#Form3Button1');
      assert.equal(await page.$eval(checked, (e) => e.checked), true, name);
    }
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  // Two tabs of one browser press "Snimi zadatak" at the same moment, 20 rounds with
  // different names and 20 with the same name: never two "saved" with one lost.
  test('two tabs saving at once: both saves kept in order, or the second refused', async () => {
    const first = await openPage();
    await first.evaluate(() => localStorage.clear());
    const second = await first.browserContext().newPage();
    await second.setViewport({ width: 1280, height: 900 });
    second.on('pageerror', (error) => first.errors.push(error.message));
    await second.goto(first.url(), { waitUntil: 'load' });
    await waitReady(second);
    const tabs = [first, second];
    const objectives = ['-X^2-Y^2+4X+6Y', '-X^2-Y^2+2X'];

    // The save dialog's fields filled and its button pressed in both tabs together
    // (without clicks, which a tab in the background would hold back); each tab's
    // outcome: 'saved' (its note), or the text of its box.
    async function saveTogether(names) {
      await Promise.all(tabs.map((tab, i) => tab.evaluate((name, objective) => {
        document.getElementById('Toast').textContent = '';
        const fields = { saveName: name, saveObjective: objective, saveConstraints: 'X+Y<=3', saveX0: '0',
          saveY0: '0', saveAccuracy: '0.001', saveConstant: '-10' };
        for (const [id, text] of Object.entries(fields)) document.getElementById(id).value = text;
      }, names[i], objectives[i])));
      await Promise.all(tabs.map((tab) => tab.evaluate(() => document.getElementById('Form2Button1').click())));
      const outcomes = await Promise.all(tabs.map(async (tab, i) => {
        await tab.waitForFunction((name) => document.getElementById('InfoBox').open ||
          document.getElementById('Toast').textContent === `Zadatak ${name} je snimljen.`, { polling: 20, timeout: 10000 }, names[i]);
        return tab.evaluate(() => (document.getElementById('InfoBox').open
          ? document.getElementById('InfoText').textContent : 'saved'));
      }));
      // A box is closed with OK in a tab brought to the front: a tab in the background
      // sends no close event, which the next box waits for.
      for (const tab of tabs) {
        await tab.bringToFront();
        await tab.evaluate(() => new Promise((resolve) => {
          const box = document.getElementById('InfoBox');
          if (!box.open) {
            resolve();
            return;
          }
          box.addEventListener('close', () => setTimeout(resolve, 0), { once: true });
          document.getElementById('InfoOk').click();
        }));
      }
      return outcomes;
    }

    const kept = [];
    for (let round = 1; round <= 20; round++) {
      const names = [`R${round}a`, `R${round}b`];
      assert.deepEqual(await saveTogether(names), ['saved', 'saved'], `round ${round}`);
      const files = await store(first);
      assertConsistent(files, `round ${round}`);
      // The index keeps every earlier save, and the two of this round in either order.
      const lines = files[index].split('\r\n').filter((line) => line !== '');
      assert.deepEqual(lines.slice(0, kept.length), kept, `round ${round}`);
      assert.deepEqual([...lines.slice(kept.length)].sort(), names.map((name) => `zad${name}.txt`).sort(), `round ${round}`);
      kept.push(...lines.slice(kept.length));
      names.forEach((name, i) => assert.match(files[`zad${name}.txt`], new RegExp(`\r\nfccilja\r\n${objectives[i].replace(/[\^+]/g, '\\$&')}\r\n`)));
    }
    for (let round = 1; round <= 20; round++) {
      const name = `S${round}`;
      const outcomes = await saveTogether([name, name]);
      const winner = outcomes.indexOf('saved');
      assert.ok(winner >= 0, `round ${round}: ${outcomes.join(' / ')}`);
      assert.equal(outcomes[1 - winner], 'Vec postoji zadatak sa ovim imenom!', `round ${round}`);
      const files = await store(first);
      assertConsistent(files, `round ${round}`);
      assert.match(files[`zad${name}.txt`], new RegExp(`\r\nfccilja\r\n${objectives[winner].replace(/[\^+]/g, '\\$&')}\r\n`), `round ${round}`);
      assert.equal(files[index].split('\r\n').filter((line) => line === `zad${name}.txt`).length, 1, `round ${round}`);
    }
    assert.deepEqual(first.errors, []);
    await first.closeAll();
  });

  // A task file as the desktop writes it, under the name line given.
  const taskFile = (name, { objective = '-X^2-Y^2+4X+6Y', end = '\r\n', first = 'brojzad' } = {}) =>
    [first, name, 'fccilja', objective, 'ogranicenja', 'X+Y<=3', 'poctacx', '0', 'poctacy', '0',
      'tacnost', '0.001', 'konstanta', '10'].map((line) => line + end).join('');
  // Stores that earlier versions of the page left broken, and the index that mends them.
  const brokenStores = [
    { what: 'the index lost after two saves', files: { 'zadA.txt': 'A', 'zadB.txt': 'B' }, mended: 'zadA.txt\r\nzadB.txt\r\n' },
    { what: 'a line without its file, and lost files', files: { [index]: 'zadX.txt\r\nzadC.txt\r\n\r\n', 'zadC.txt': 'C', 'zad10.txt': '10', 'zad9.txt': '9' },
      mended: 'zadC.txt\r\n\r\nzad9.txt\r\nzad10.txt\r\n' },
    { what: 'a whole store stays as it is', files: { [index]: 'zad2.txt\r\nzad1.txt\r\n', 'zad1.txt': '1', 'zad2.txt': '2', 'notes.txt': 'n' },
      mended: 'zad2.txt\r\nzad1.txt\r\n' },
  ];

  test('a store broken by an earlier page gets its index mended when the page opens', async () => {
    const page = await openPage();
    for (const row of brokenStores) {
      const files = Object.fromEntries(Object.entries(row.files).map(([name, text]) =>
        [name, name === index ? text : taskFile(text)]));
      await page.evaluate(async (files) => {
        const { prefix } = await import(new URL('storage.js', location.href));
        localStorage.clear();
        for (const [name, text] of Object.entries(files)) localStorage.setItem(prefix + name, text);
      }, files);
      await reload(page);
      const after = await store(page);
      assert.equal(after[index], row.mended, row.what);
      delete after[index];
      delete files[index];
      assert.deepEqual(after, files, row.what);
    }
    // The mended tasks are listed and can be deleted.
    await choose(page, 'zadatakObrisi', '1');
    await page.click('#Form3Button1');
    await confirmDelete(page);
    assert.equal(await boxWithin(page), null);
    await page.click('#Form3Close');
    assert.deepEqual((await listed(page)).names, ['2']);
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  test('saved tasks are there after the browser is closed and started again', async () => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gradijent-profile-'));
    const launch = () => puppeteer.launch({ executablePath: env.chromium, headless: true, userDataDir: profile, args: env.chromiumArgs });
    try {
      let browser = await launch();
      let page = await browser.newPage();
      await page.goto(env.baseUrl(), { waitUntil: 'load' });
      await waitReady(page);
      assert.equal(await save(page, '5'), null);
      await browser.close();
      browser = await launch();
      page = await browser.newPage();
      await page.goto(env.baseUrl(), { waitUntil: 'load' });
      await waitReady(page);
      assert.deepEqual(await listed(page), { names: ['5'], message: '' });
      await browser.close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  // Fills localStorage with entries of its own until not one more character fits. The
  // entry named room is written first, so removing it frees exactly its size.
  function fillStore(page, room) {
    return page.evaluate(async (room) => {
      if (room) localStorage.setItem(room.key, room.text);
      let n = 0;
      const fits = (key, text) => {
        try {
          localStorage.setItem(key, text);
          return true;
        } catch (error) {
          if (error.name !== 'QuotaExceededError') throw error;
          return false;
        }
      };
      for (let size = 1 << 20; size >= 1; size >>= 1) {
        const chunk = 'x'.repeat(size);
        while (fits('fuel/' + n++, chunk));
      }
      // The room left is less than one more such key: keys of one letter take the rest.
      for (const letter of 'abcdefghijklmnopqrstuvwxyz') if (!fits(letter, '')) break;
      if (room) localStorage.removeItem(room.key);
    }, room);
  }

  test('a full store refuses a save or an import with a message and keeps nothing of it', async () => {
    const page = await openPage();
    await page.evaluate(() => localStorage.clear());
    assert.equal(await save(page, 'P'), null);
    // The room of exactly task Q's file: its file fits, the index's new line does not.
    assert.equal(await save(page, 'Q'), null);
    const q = (await store(page))['zadQ.txt'];
    await choose(page, 'zadatakObrisi', 'Q');
    await page.click('#Form3Button1');
    await confirmDelete(page);
    await page.click('#Form3Close');
    const before = await store(page);
    // A key as long as the page's key of zadQ.txt, outside the page's own keys.
    await fillStore(page, { key: 'gradijent/room/zadQ.txt', text: q });
    const rows = [
      { what: 'the index does not fit', act: () => save(page, 'Q'), file: index },
      { what: 'the task file does not fit', act: () => save(page, 'Q2'), file: 'zadQ2.txt' },
    ];
    for (const row of rows) {
      const box = await row.act();
      assert.deepEqual(box && [box.caption, box.text], ['Gradijent', fullMessage(row.file)], row.what);
      assert.deepEqual(await store(page), before, row.what);
    }
    const upload = fs.mkdtempSync(path.join(os.tmpdir(), 'gradijent-full-'));
    fs.writeFileSync(path.join(upload, 'zad9.txt'), q.replace('\r\nQ\r\n', '\r\n9\r\n'), 'latin1');
    await (await page.$('#ImportFile')).uploadFile(path.join(upload, 'zad9.txt'));
    assert.equal((await boxWithin(page, 5000)).text, fullMessage(index));
    assert.deepEqual(await store(page), before);
    fs.rmSync(upload, { recursive: true, force: true });

    // With room again the same save goes through whole.
    await page.evaluate(() => {
      for (const key of Object.keys(localStorage)) if (key.startsWith('fuel/') || key.length === 1) localStorage.removeItem(key);
    });
    assert.equal(await save(page, 'Q'), null);
    const after = await store(page);
    assert.equal(after[index], 'zadP.txt\r\nzadQ.txt\r\n');
    assert.equal(after['zadQ.txt'], q);
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  const MB = 1024 * 1024;
  // A task file of exactly size bytes, its objective stretched with zeros.
  const sized = (size, name, end = '\r\n') => {
    const objective = '-X^2-Y^2+4X+6Y+';
    return taskFile(name, { end, objective: objective + '0'.repeat(size - taskFile(name, { end, objective }).length) });
  };

  const importRows = [
    { what: 'a browser\'s second download is named by its brojzad line', file: 'zad7 (1).txt', bytes: taskFile('7'), stored: '7' },
    { what: 'the same task once more', file: 'zad7 (2).txt', bytes: taskFile('7'), message: 'Vec postoji zadatak sa ovim imenom!' },
    { what: 'the file name gives the name its brojzad line agrees with', file: 'zad 8 .txt', bytes: taskFile('8'), stored: ' 8 ' },
    { what: 'a file name that gives another name', file: 'zadatak-devet.txt', bytes: taskFile('9'), stored: '9' },
    { what: 'an empty brojzad line leaves the file name', file: 'zad10.txt', bytes: taskFile(''), stored: '10' },
    { what: 'no usable name', file: 'zadatak.TXT', bytes: taskFile('', { first: 'broj' }),
      message: 'Ime zadatka nije moguce odrediti!\nFajl se mora zvati zad<ime>.txt ili imati ime ispod reda brojzad.' },
    { what: 'a name that would leave the directory', file: 'x.txt', bytes: taskFile('../11'),
      message: 'Ime zadatka ne smije sadrzavati znakove / i \\ ni kontrolne znakove!' },
    { what: 'no task in the file', file: 'zad12.txt', bytes: 'brojzad\r\n12\r\n', message: 'Fajl zad12.txt nije zadatak ovog programa.' },
    { what: 'exactly 1 MB', file: 'zad13.txt', bytes: sized(MB, '13'), stored: '13' },
    { what: '1 MB and one byte', file: 'zad14.txt', bytes: sized(MB + 1, '14'), message: unreadableMessage },
    // Its LF ends become CR LF when it is saved, and it would no longer be readable.
    { what: '1 MB with LF ends', file: 'zad15.txt', bytes: sized(MB, '15', '\n'), message: unreadableMessage },
    { what: '3 MB', file: 'zad16.txt', bytes: sized(3 * MB, '16'), message: unreadableMessage },
    { what: '6 MB, more than the whole store', file: 'zad17.txt', bytes: sized(6 * MB, '17'), message: unreadableMessage },
  ];

  test('the import takes the name, the size and the checks of a desktop task file', async () => {
    const page = await openPage();
    await page.evaluate(() => localStorage.clear());
    const upload = fs.mkdtempSync(path.join(os.tmpdir(), 'gradijent-import-'));
    const input = await page.$('#ImportFile');
    const expected = [];
    for (const row of importRows) {
      const dir = path.join(upload, String(importRows.indexOf(row)));
      fs.mkdirSync(dir);
      fs.writeFileSync(path.join(dir, row.file), row.bytes, 'latin1');
      await input.uploadFile(path.join(dir, row.file));
      const box = await boxWithin(page, row.message ? 10000 : 1500);
      assert.equal(box && box.text, row.message || null, row.what);
      if (row.stored) expected.push(row.stored);
      const files = await store(page);
      assertConsistent(files, row.what);
      assert.deepEqual((await listed(page)).names, expected, row.what);
      if (row.stored) {
        await choose(page, 'zadatakPozovi', row.stored);
        assert.equal(await value(page, '#chooserConstant'), '10', row.what);
        await page.click('#Form3Close');
      }
    }
    // A file saved by the desktop comes in byte for byte.
    assert.equal((await store(page))['zad7.txt'], taskFile('7'));
    fs.rmSync(upload, { recursive: true, force: true });
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });
};
