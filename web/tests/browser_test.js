#!/usr/bin/env node
// The web edition in a real browser: Debian's chromium driven headless by puppeteer-core.
//   node browser_test.js --site DIR --cli PATH [--tasks N] [--screenshots DIR] [--only NAME] [--shard K/N]
// --shard K/N runs every Nth test from the Kth (K from 0), so that N runs share the tests
// and go at once, each with its own browser and download folder; the first measures.
// Starts its own server on a free port and stops it, and the browser, before it ends.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { startServer } = require('../tools/serve.js');
const { randomTask, cliArgs } = require('./random_tasks.js');

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
}

const site = path.resolve(option('site', path.join(__dirname, '..', '..', 'build-web', 'site')));
const cli = path.resolve(option('cli', path.join(__dirname, '..', '..', 'build', 'src', 'cli', 'gradijent-cli')));
const randomCount = Number(option('tasks', 100));
const screenshots = option('screenshots', '');
const only = option('only', '');
const [shard, shards] = option('shard', '0/1').split('/').map(Number);
if (!(Number.isInteger(shard) && Number.isInteger(shards) && shard >= 0 && shard < shards)) {
  throw new Error('--shard wants K/N with 0 <= K < N');
}
const chromium = option('chromium', process.env.CHROMIUM || '/usr/bin/chromium');

const chromiumArgs = ['--no-sandbox', '--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage'];

const desktop = { width: 1280, height: 900 };
const phone = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const workedExampleLog = [
  '---------------------------------------------------------',
  'Iteracija 0:',
  'Pocetna tacka je:',
  'X0=2 ; Y0=1',
  'F(X0,Y0)=6.00000',
  'Vrijednost parc. izvoda (gradijenata):',
  'dx=4.00000 ; dy=4.00000',
  'Optimalni pomjeraj h je:',
  'Iz: dF/dh=0 --->>> h=-0.33333',
  '---------------------------------------------------------',
  'Iteracija 1',
  'Nove tacke su:',
  'X1=0.66667 ; Y1=-0.33333',
  'Nova vrijednost funkcije je:',
  'F(X1,Y1)=0.66667',
  'Ispunjen je uslov za kraj algoritma:',
  '| F(X1,Y1)-F(X0,Y0) |=5.33333<=10',
  'Rjesenje je:',
  'X=0.66667 ; Y=-0.33333',
  'Kraj algoritma !',
  '---------------------------------------------------------',
];

const textbook = {
  objective: '-X^2-Y^2+4X+6Y', constraints: ['X+Y<=3'], x0: '0', y0: '0',
  accuracy: '0.001', constant: '-10', maximize: true,
};

// The worked example minimized with a negative accuracy: the stopping rule never holds,
// so the run goes on until it is stopped.
const endlessRun = {
  objective: 'X^2+2Y^2', constraints: ['X+Y<=10'], x0: '2', y0: '1',
  accuracy: '-1', constant: '1', maximize: false,
};

let browser;
let baseUrl;
let plainUrl; // a static host without the headers that allow shared memory
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'gradijent-downloads-'));

async function openPage(viewport = desktop, url = baseUrl, onResponse = null) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  if (onResponse) page.on('response', onResponse);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId: context.id });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', { timeout: 20000 });
  page.closeAll = () => context.close();
  return page;
}

async function typeInto(page, selector, text) {
  await page.click(selector);
  await page.keyboard.type(text);
}

async function setValue(page, selector, text) {
  await page.$eval(selector, (element, value) => { element.value = value; }, text);
}

async function value(page, selector) {
  return page.$eval(selector, (element) => element.value);
}

// The open message box's caption and text; it is closed with OK.
async function takeBox(page, timeout = 15000) {
  await page.waitForSelector('#InfoBox[open]', { timeout });
  const box = await page.evaluate(() => ({
    caption: document.getElementById('InfoCaption').textContent,
    text: document.getElementById('InfoText').textContent,
    role: document.getElementById('InfoBox').getAttribute('role'),
  }));
  await page.click('#InfoOk');
  await page.waitForFunction(() => !document.getElementById('InfoBox').open, { polling: 100, timeout });
  return box;
}

// A dialog's close event comes a task after it closes, and the page writes the result
// fields only then: wait until the solve has finished with the window.
async function solveSettled(page, timeout = 15000) {
  await page.waitForFunction(() => document.body.getAttribute('aria-busy') !== 'true', { polling: 50, timeout });
}

// Once the service worker controls the page, the page reloaded with the network off.
async function reloadOffline(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
  });
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', { timeout: 20000 });
}

async function noBoxWithin(page, ms) {
  await new Promise((resolve) => setTimeout(resolve, ms));
  return page.evaluate(() => !document.getElementById('InfoBox').open);
}

async function solveThroughMenu(page) {
  await page.click('#Izracunaj');
}

// The item of the Zadatak menu, and the dialog it opens when one is named.
async function fromMenu(page, item, dialog) {
  await page.click('#Zadatak');
  await page.click('#' + item);
  if (dialog) await page.waitForSelector(`#${dialog}[open]`);
}

// The task's fields of the main window, set without typing.
async function setTask(page, task) {
  await setValue(page, '#objective', task.objective);
  await setValue(page, '#constraints', task.constraints.join('\n'));
  await setValue(page, '#x0', task.x0);
  await setValue(page, '#y0', task.y0);
  await setValue(page, '#accuracy', task.accuracy);
  await setValue(page, '#constant', task.constant);
}

async function typeWorkedExample(page, accuracy = '10') {
  await typeInto(page, '#objective', 'x^2+2y^2');
  await typeInto(page, '#constraints', 'x+y<=10');
  await typeInto(page, '#x0', '2');
  await typeInto(page, '#y0', '1');
  await typeInto(page, '#accuracy', accuracy);
  await typeInto(page, '#constant', '1');
  await page.click('#Button2Min');
}

function waitForDownload(name, timeout = 10000) {
  const file = path.join(downloads, name);
  const start = Date.now();
  return new Promise((resolve, reject) => {
    const poll = () => {
      if (fs.existsSync(file) && !fs.existsSync(file + '.crdownload')) {
        resolve(fs.readFileSync(file));
      } else if (Date.now() - start > timeout) {
        reject(new Error('no download ' + name));
      } else {
        setTimeout(poll, 50);
      }
    };
    poll();
  });
}

// A file of an earlier download under the same name would be taken for the next one.
function forgetDownload(name) {
  fs.rmSync(path.join(downloads, name), { force: true });
}

function runCli(task, extra = []) {
  try {
    return execFileSync(cli, [...cliArgs(task), ...extra], { encoding: 'utf8' });
  } catch (error) {
    // A refused or stopped solve ends with a status of its own and still prints its report.
    if (typeof error.stdout === 'string' && error.stdout !== '') return error.stdout;
    throw error;
  }
}

// ------------------------------------------------------------------------------------
const tests = [];
function test(name, body) { tests.push({ name, body }); }

test('worked example typed into the page gives the 21 log lines and the results', async () => {
  const page = await openPage();
  await typeWorkedExample(page);
  await solveThroughMenu(page);
  await page.waitForFunction(() => document.getElementById('iterations').value !== '');
  assert.deepEqual((await value(page, '#log')).split('\n'), workedExampleLog);
  assert.equal(await value(page, '#solution'), '(X,Y)=0.66667 ; -0.33333');
  assert.equal(await value(page, '#iterations'), '1');
  // The intake's rewriting shows in the fields, as in the desktop window.
  assert.equal(await value(page, '#objective'), 'X^2+2Y^2');
  assert.equal(await value(page, '#constraints'), 'X+Y<=10');
  assert.equal(await page.$eval('#Label13', (e) => e.textContent),
    'NAPOMENA: U gornjem prozoru su samo\nprve dvije i zadnja iteracija.');
  // The keyboard goes through the task fields from top to bottom, as they are shown,
  // each slider after its field.
  await page.focus('#objective');
  const order = [];
  for (let i = 0; i < 8; i++) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(order, ['constraints', 'x0', 'y0', 'accuracy', 'AccuracySlider', 'constant', 'ConstantSlider', 'IzracunajButton']);
  assert.deepEqual(page.errors, []);
  if (screenshots) {
    await page.screenshot({ path: path.join(screenshots, 'web-desktop.png'), fullPage: true });
  }
  await page.closeAll();
});

const filterMessage = (tail) => 'Unijeli ste nedozvoljen karakter! Dozvoljeni\n su samo sljedeci: ' + tail;
const filterRows = [
  { field: '#objective', typed: 'x^2+', refused: '<', message: filterMessage('0..9; +; -; .; X; Y; ^; !') },
  { field: '#constraints', typed: 'x+y<=', refused: '^', message: filterMessage('0..9; +; -; .; X; Y; <; >; =; !') },
  { field: '#x0', typed: '-1.5', refused: ',', message: filterMessage('0..9; +; -; .; !') },
  { field: '#y0', typed: '+2', refused: ' ', message: filterMessage('0..9; +; -; .; !') },
  { field: '#accuracy', typed: '0.01', refused: '-', message: filterMessage('0..9; .; !') },
  { field: '#constant', typed: '-10', refused: '.', message: filterMessage('0..9; +; -; !') },
];

test('every typing filter refuses its character with its message and keeps the field', async () => {
  const page = await openPage();
  for (const row of filterRows) {
    await typeInto(page, row.field, row.typed);
    await page.keyboard.type(row.refused);
    const box = await takeBox(page);
    assert.equal(box.text, row.message, row.field);
    assert.equal(box.caption, 'Information');
    assert.equal(box.role, 'alertdialog');
    assert.equal(await value(page, row.field), row.typed, row.field);
  }
  // Pasted text is not filtered, as in the desktop app.
  await page.click('#constant');
  await page.evaluate(() => document.execCommand('insertText', false, ''));
  assert.deepEqual(page.errors, []);
  await page.closeAll();
});

test('the solve refusals and endings show their messages through the page', async () => {
  const page = await openPage();
  const rows = [
    { name: 'empty field', task: { ...textbook, x0: '' },
      message: 'Jedno ili vise polja za unos je prazno !\nUnesite podatke u sva polja.' },
    { name: 'start point outside', task: { ...textbook, x0: '5', y0: '5' },
      message: 'Pocetna tacka ne ispunjava ogranicenja!' },
    { name: 'five constraints', task: { ...textbook, constraints: ['X<=1', 'Y<=1', 'X>=0', 'Y>=0', 'X+Y<=2'] },
      message: 'Dozvoljena su najvise 4 ogranicenja!' },
    { name: 'objective outside the notation', task: { ...textbook, objective: 'X^3+Y' },
      message: 'Funkcija cilja nije ispravno zapisana!\nDozvoljeni clanovi su: a, aX, aY, aX^2, aY^2, aXY.' },
    { name: 'constraint outside the notation', task: { ...textbook, constraints: ['X+Y<=3<=4'] },
      message: 'Ogranicenje 1 nije ispravno zapisano!\nDozvoljeni clanovi su: a, aX, aY; relacije: <, >, <=, >=.' },
    { name: 'malformed start point', task: { ...textbook, x0: '1.2.3' }, message: 'Pocetna tacka X nije ispravan broj!' },
    { name: 'malformed accuracy', task: { ...textbook, accuracy: '.' }, message: 'Tacnost nije ispravan broj!' },
    { name: 'arithmetic fault', task: { objective: 'X+Y', constraints: ['X+Y<=1'], x0: '0', y0: '0', accuracy: '0', constant: '-1', maximize: true },
      caption: 'Gradijent', message: 'Floating point division by zero' },
    { name: 'divergence', task: { objective: 'X^2+Y^2', constraints: ['X<=100'], x0: '1', y0: '1', accuracy: '0.001', constant: '1', maximize: true },
      message: 'Sa ovim parametrima zadatak DIVERGIRA jer\nprirastaj fc-ije RASTE!', edit2: 'Zadatak DIVERGIRA !' },
  ];
  for (const row of rows) {
    await page.evaluate(() => { for (const id of ['solution', 'iterations']) document.getElementById(id).value = 'ranije'; });
    await setTask(page, row.task);
    await page.click(row.task.maximize ? '#Button1Maks' : '#Button2Min');
    await solveThroughMenu(page);
    const box = await takeBox(page);
    await solveSettled(page);
    assert.equal(box.text, row.message, row.name);
    assert.equal(box.caption, row.caption || 'Information', row.name);
    assert.equal(await value(page, '#solution'), row.edit2 || 'ranije', row.name);
  }
  assert.deepEqual(page.errors, []);
  await page.closeAll();
});

test('the save dialog and the chooser refuse as the desktop dialogs do', async () => {
  const page = await openPage();
  await page.evaluate(() => localStorage.clear());
  await setTask(page, { ...textbook, constant: '10' });
  await fromMenu(page, 'zadatakSnimi', 'Form2');
  await page.click('#Form2Button1');
  assert.equal((await takeBox(page)).text, 'Unesite parametre zadatka!');
  await typeInto(page, '#saveName', 'a/b');
  await page.click('#Form2Button1');
  assert.equal((await takeBox(page)).text, 'Ime zadatka ne smije sadrzavati znakove / i \\ ni kontrolne znakove!');
  await setValue(page, '#saveName', '7');
  await page.click('#Form2Button1');
  assert.ok(await noBoxWithin(page, 200), 'a good save shows no message');
  await page.click('#Form2Button1');
  assert.equal((await takeBox(page)).text, 'Vec postoji zadatak sa ovim imenom!');
  await page.click('#Form2Close');

  await fromMenu(page, 'zadatakObrisi', 'Form3');
  assert.equal(await page.$eval('#Form3Caption', (e) => e.textContent), 'Brisanje snimljenih zadataka...');
  await page.click('#Form3Button1');
  assert.equal((await takeBox(page)).text, 'Izaberite zadatak koji zelite obrisati!');
  await page.click('#Form3Close');

  await fromMenu(page, 'zadatakPromijeni', 'Form3');
  await page.click('#Form3Button1');
  assert.equal((await takeBox(page)).text, 'Ne smije biti praznih polja!');
  await page.click('#Form3Close');
  assert.deepEqual(page.errors, []);
  await page.closeAll();
});

// The plot's mapping is on the svg; the start and end marks must sit where the run's
// first and last points map to.
async function checkPlot(viewport, shotName) {
  const page = await openPage(viewport);
  await setTask(page, textbook);
  await solveThroughMenu(page);
  await page.waitForSelector('#HistoryPlot svg');
  const drawn = await page.evaluate(() => {
    const svg = document.querySelector('#HistoryPlot svg');
    const start = svg.querySelector('circle.start');
    const end = svg.querySelector('rect.end');
    const box = svg.getBoundingClientRect();
    return {
      region: JSON.parse(svg.dataset.region),
      area: JSON.parse(svg.dataset.area),
      viewWidth: svg.viewBox.baseVal.width,
      shownWidth: box.width,
      start: [Number(start.getAttribute('cx')), Number(start.getAttribute('cy'))],
      end: [Number(end.dataset.cx), Number(end.dataset.cy)],
      pathPoints: (svg.querySelector('path.path').getAttribute('d').match(/[ML]/g) || []).length,
      contours: svg.querySelectorAll('path.contour').length,
      boundaries: svg.querySelectorAll('path.boundary').length,
      feasible: (svg.querySelector('path.feasible') || { getAttribute: () => '' }).getAttribute('d'),
      pageWidth: document.documentElement.scrollWidth,
    };
  });
  const report = await page.evaluate((task) => gradijent.solve(task), textbook);
  const rows = report.history.rows;
  const map = ([x, y]) => [
    drawn.area.left + (x - drawn.region.xMin) / (drawn.region.xMax - drawn.region.xMin) * drawn.area.width,
    drawn.area.top + (drawn.region.yMax - y) / (drawn.region.yMax - drawn.region.yMin) * drawn.area.height,
  ];
  const first = map([rows[0].x, rows[0].y]);
  const last = map([rows[rows.length - 1].x, rows[rows.length - 1].y]);
  assert.deepEqual([rows[0].x, rows[0].y], [0, 0]);
  for (const [got, want] of [[drawn.start, first], [drawn.end, last]]) {
    assert.ok(Math.abs(got[0] - want[0]) < 0.01 && Math.abs(got[1] - want[1]) < 0.01, `mark ${got} not at ${want}`);
    assert.ok(got[0] >= drawn.area.left && got[0] <= drawn.area.left + drawn.area.width, 'mark inside the area');
    assert.ok(got[1] >= drawn.area.top && got[1] <= drawn.area.top + drawn.area.height, 'mark inside the area');
  }
  // The run climbs from (0, 0) towards the constraint X+Y=3: its end lies up and right.
  assert.ok(drawn.end[0] > drawn.start[0] && drawn.end[1] < drawn.start[1]);
  assert.equal(drawn.pathPoints, rows.length);
  assert.ok(drawn.contours >= 5, 'contour lines drawn');
  assert.ok(drawn.boundaries === 1, 'one constraint boundary');
  // X+Y<=3 is linear: its side of the region is one exact polygon, every corner on it.
  const corners = [...drawn.feasible.matchAll(/[ML](-?[\d.]+) (-?[\d.]+)/g)].map((m) => [Number(m[1]), Number(m[2])]);
  assert.equal((drawn.feasible.match(/M/g) || []).length, 1, 'one feasible polygon');
  assert.ok(corners.length >= 3, 'feasible region shaded');
  const xPerPixel = (drawn.region.xMax - drawn.region.xMin) / drawn.area.width;
  const yPerPixel = (drawn.region.yMax - drawn.region.yMin) / drawn.area.height;
  for (const [cx, cy] of corners) {
    const x = drawn.region.xMin + (cx - drawn.area.left) * xPerPixel;
    const y = drawn.region.yMax - (cy - drawn.area.top) * yPerPixel;
    // The path data keeps hundredths of a pixel.
    assert.ok(x + y <= 3 + 0.01 * (xPerPixel + yPerPixel), `feasible corner (${x}, ${y}) beyond X+Y=3`);
  }
  assert.ok(drawn.pageWidth <= viewport.width, `page ${drawn.pageWidth} px wider than ${viewport.width}`);
  // From 1000 px the table stands beside the plot, which takes three fifths of the width.
  const share = viewport.width >= 1000 ? 0.45 : 0.6;
  assert.ok(drawn.shownWidth <= viewport.width && drawn.shownWidth > viewport.width * share, `plot of ${drawn.shownWidth} px fits the width`);
  assert.deepEqual(page.errors, []);
  if (screenshots) await page.screenshot({ path: path.join(screenshots, shotName), fullPage: true });
  await page.closeAll();
}

test('the plot draws the path at desktop width', () => checkPlot(desktop, 'web-plot-desktop.png'));
test('the plot draws the path at phone width', () => checkPlot(phone, 'web-phone.png'));

test('CSV export equals the command-line history, and zadNAME.txt goes in and out unchanged', async () => {
  const page = await openPage();
  await page.evaluate(() => localStorage.clear());
  await setTask(page, textbook);
  await solveThroughMenu(page);
  await page.waitForSelector('#HistoryPlot svg');
  await page.click('#IzveziCsvButton');
  const csv = (await waitForDownload('iteracije.csv')).toString('latin1');
  const cliCsv = path.join(downloads, 'cli.csv');
  runCli(textbook, ['--history', cliCsv]);
  assert.equal(csv, fs.readFileSync(cliCsv, 'latin1'));
  const tableRows = await page.$$eval('#HistoryTable tbody tr', (trs) => trs.length);
  assert.equal(tableRows, csv.trim().split('\n').length - 1);

  // The stored file of the worked task, as the desktop writes it.
  const file = ['brojzad', '12', 'fccilja', '-X^2-Y^2+4X+6Y', 'ogranicenja', 'X+Y<=3', '', 'poctacx', '0',
    'poctacy', '0', 'tacnost', '0.001', 'konstanta', '10'].map((l) => l + '\r\n').join('');
  const upload = path.join(downloads, 'upload');
  fs.mkdirSync(upload, { recursive: true });
  fs.writeFileSync(path.join(upload, 'zad12.txt'), file, 'latin1');
  const input = await page.$('#ImportFile');
  await input.uploadFile(path.join(upload, 'zad12.txt'));
  assert.ok(await noBoxWithin(page, 300), 'an import shows no message');
  assert.equal(await page.$eval('#Toast', (e) => e.textContent), 'Zadatak 12 je uvezen.');
  await input.uploadFile(path.join(upload, 'zad12.txt'));
  assert.equal((await takeBox(page)).text, 'Vec postoji zadatak sa ovim imenom!');

  await fromMenu(page, 'zadatakPozovi', 'Form3');
  assert.equal(await page.$eval('#Form3Button1', (e) => e.textContent), 'Ucitaj');
  await page.select('#Form3ComboBox1', '12');
  await page.waitForFunction(() => document.getElementById('chooserObjective').value !== '');
  await page.click('#Form3Izvezi');
  assert.equal((await waitForDownload('zad12.txt')).toString('latin1'), file);
  // "Ucitaj" closes the chooser, so the window it fills is in view.
  await page.click('#Form3Button1');
  assert.equal(await page.$eval('#Form3', (d) => d.open), false);
  assert.equal(await page.$eval('#Toast', (e) => e.textContent), 'Zadatak 12 je ucitan.');
  assert.equal(await value(page, '#objective'), '-X^2-Y^2+4X+6Y');
  assert.equal(await value(page, '#constraints'), 'X+Y<=3\n\n');
  assert.equal(await value(page, '#constant'), '10');
  assert.equal(await value(page, '#log'), '');

  // A task saved in the page is written in the same format, index included.
  await fromMenu(page, 'zadatakSnimi');
  await setValue(page, '#saveName', ' 13 ');
  await page.click('#Form2Button1');
  // The save goes through the storage's lock: its toast says when it is written.
  await page.waitForFunction(() => document.getElementById('Toast').textContent === 'Zadatak 13 je snimljen.');
  await page.click('#Form2Close');
  const stored = await page.evaluate(async () => {
    const { prefix } = await import(new URL('storage.js', location.href));
    return { task: localStorage.getItem(prefix + 'zad 13 .txt'), index: localStorage.getItem(prefix + 'imenaZad.txt') };
  });
  // The window's max or min follows the constant.
  const sense = (await page.$eval('#Button1Maks', (e) => e.checked)) ? 'max' : 'min';
  assert.equal(stored.task, file.replace('\r\n12\r\n', '\r\n13\r\n') + `smjer\r\n${sense}\r\n`);
  assert.equal(stored.index, 'zad12.txt\r\nzad 13 .txt\r\n');
  assert.deepEqual(page.errors, []);
  await page.closeAll();
});

require('./storage_tests.js')(test, {
  openPage, takeBox, fromMenu, setTask, setValue, value, textbook, chromium, chromiumArgs, baseUrl: () => baseUrl,
});

require('./study_tests.js')(test, {
  openPage, takeBox, setTask, setValue, value, textbook, cli: () => cli, desktop, phone, screenshots,
});

require('./teaching_tests.js')(test, {
  openPage, takeBox, setTask, setValue, value, textbook, runCli, solveSettled, desktop, phone, waitForDownload, forgetDownload, cli,
});

require('./release_tests.js')(test, {
  openPage, runCli, textbook, desktop, phone, site: () => site, cli: () => cli,
});

require('./live_tests.js')(test, {
  openPage, setTask, runCli, solveSettled, textbook, desktop, phone,
});

require('./phone_tests.js')(test, {
  openPage, takeBox, fromMenu, setTask, setValue, solveSettled, textbook, phone,
});

require('./texts_tests.js')(test, {
  openPage, setTask, setValue, solveSettled, fromMenu, textbook, desktop, phone,
});

require('./check_tests.js')(test, {
  openPage, takeBox, fromMenu, setTask, setValue, phone, cli, screenshots, textbook,
});

require('./classroom_tests.js')(test, {
  openPage, takeBox, fromMenu, setTask, value, solveSettled, desktop, phone, waitForDownload, forgetDownload, cli: () => cli,
});

require('./study_paths_tests.js')(test, {
  openPage, setTask, setValue, solveSettled, textbook, desktop, phone, cli: () => cli,
});

require('./results_view_tests.js')(test, {
  openPage, takeBox, setTask, solveSettled, textbook, desktop, phone, cliArgs, cli,
});

require('./axe_tests.js')(test, {
  openPage, takeBox, fromMenu, setTask, solveSettled, textbook, desktop, phone,
});

require('./practice_tests.js')(test, { openPage, cli });
require('./sheet_link_tests.js')(test, { openPage, fromMenu, desktop, phone, cli });
require('./practice_page_tests.js')(test, { openPage, fromMenu, setTask, phone, desktop, cli, screenshots, reloadOffline });

test(`window.gradijent.solve equals gradijent-cli --json on ${randomCount} random tasks`, async () => {
  const page = await openPage();
  let seed = 20261215;
  const random = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
  const kinds = {};
  for (let i = 0; i < randomCount; i++) {
    const task = randomTask(random);
    const expected = JSON.parse(runCli(task));
    const got = await page.evaluate((t) => gradijent.solve(t), task);
    assert.ok(got.history && Array.isArray(got.history.rows), 'history added');
    delete got.history;
    assert.deepEqual(got, expected, `task ${i}: ${JSON.stringify(task)}`);
    const kind = expected.fault ? 'fault' : expected.messages[0] ? expected.messages[0].slice(0, 20) : 'ended';
    kinds[kind] = (kinds[kind] || 0) + 1;
  }
  console.log('    outcomes:', JSON.stringify(kinds));
  await page.closeAll();
});

test('Prekini ends a long run as the desktop does and the page stays responsive', async () => {
  const page = await openPage();
  // The page's bound is the core's limit, which the test raises (maxIterations itself only reads it).
  await page.evaluate(() => { gradijent.limits.maxIterations = 1e9; });
  await setTask(page, endlessRun);
  await page.click('#Button2Min');
  await solveThroughMenu(page);
  await page.waitForSelector('#ProgressDialog[open]', { timeout: 5000 });
  // Stopped at once: the fast engine makes hundreds of thousands of iterations a second,
  // and the whole history comes back to the page.
  await page.click('#Prekini');
  // The page answers while the worker finishes.
  const t0 = Date.now();
  const answer = await page.evaluate(() => new Promise((resolve) => setTimeout(() => resolve(6 * 7), 0)));
  assert.equal(answer, 42);
  assert.ok(Date.now() - t0 < 2000, 'page answered while solving');
  // A long run hands back its whole history; on a busy machine that takes a while.
  const box = await takeBox(page, 90000);
  assert.equal(box.text, 'Algoritam je prekinut na zahtjev korisnika.');
  await solveSettled(page);
  assert.equal(await value(page, '#solution'), 'Algoritam prekinut !');
  assert.ok(Number(await value(page, '#iterations')) >= 1);
  assert.equal((await value(page, '#log')).split('\n').pop(), 'ALGORITAM PREKINUT !');
  // And the next solve runs as usual.
  await page.evaluate(() => { gradijent.limits.maxIterations = 100000; });
  await fromMenu(page, 'zadatakNovi');
  await typeWorkedExample(page);
  await solveThroughMenu(page);
  await page.waitForFunction(() => document.getElementById('iterations').value === '1');
  assert.deepEqual((await value(page, '#log')).split('\n'), workedExampleLog);
  assert.deepEqual(page.errors, []);
  await page.closeAll();
});

test('on a plain static host a cancel repeats the run up to the reported iteration', async () => {
  const page = await openPage(desktop, plainUrl);
  const result = await page.evaluate(async (task) => {
    const isolated = crossOriginIsolated;
    let reported = 0;
    const seen = new Promise((resolve) => {
      gradijent.onProgress((iteration) => {
        reported = iteration;
        if (iteration >= 64) resolve();
      });
    });
    const running = gradijent.solve({ ...task, maxIterations: 1e9 });
    await seen;
    gradijent.cancel();
    const at = reported;
    const report = await running;
    return { isolated, at, report };
  }, endlessRun);
  assert.equal(result.isolated, false);
  assert.deepEqual(result.report.messages, ['Algoritam je prekinut na zahtjev korisnika.']);
  assert.equal(result.report.solution, 'Algoritam prekinut !');
  assert.equal(result.report.iterations, String(result.at));
  assert.equal(result.report.history.rows.length, result.at + 1);
  await page.closeAll();
});

test('after the first visit the page works offline, and may share memory with its worker', async () => {
  const page = await openPage(desktop, plainUrl);
  assert.equal(await page.evaluate(() => crossOriginIsolated), false);
  await reloadOffline(page);
  const report = await page.evaluate((task) => gradijent.solve(task), textbook);
  assert.equal(report.solution, '(X,Y)=1.00453 ; 2.00453');
  // A script that loads only when its feature opens comes from the worker's cache too.
  await page.click('#Podijeli');
  await page.waitForSelector('#ShareDialog[open] #ShareQr svg');
  // The service worker gives its answers the headers that the plain host lacked.
  assert.ok(await page.evaluate(() => crossOriginIsolated && gradijent.canShareMemory), 'shares memory');
  await page.setOfflineMode(false);
  await page.closeAll();
});

test('an exercise set made in the page has the files of gradijent-cli exercises, its sheets, a zip and Prekini', async () => {
  const page = await openPage();
  await fromMenu(page, 'zadatakVjezba', 'Vjezba');
  await page.waitForFunction(() => document.getElementById('VjezbaPreview').value.startsWith('Zadatak v01\n'), { timeout: 20000 });
  const setField = async (id, text) => {
    await page.$eval('#' + id, (element, value) => {
      element.value = value;
      element.dispatchEvent(new Event('input'));
    }, text);
  };
  const statusText = () => page.$eval('#VjezbaStatus', (element) => element.textContent);
  // The saves into the stored tasks go one command at a time; their status comes at the end.
  const savedText = async () => {
    await page.waitForFunction(() => document.getElementById('VjezbaStatus').textContent !== 'Snimanje ...');
    return statusText();
  };
  await setField('VjezbaCount', '30');
  await setField('VjezbaSeed', '2026');
  await page.click('#VjezbaGenerisi');
  await page.waitForFunction(() => /^(Napravljeno|Trazeni|Prekinuto)/.test(document.getElementById('VjezbaStatus').textContent), { timeout: 120000 });
  assert.match(await statusText(), /^Napravljeno 30 zadataka/);

  const files = await page.evaluate(async () => Object.fromEntries(
    Object.entries((await import(new URL('exercises.js', location.href))).files())
      .map(([name, bytes]) => [name, Array.from(bytes)])));
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'gradijent-exercises-'));
  try {
    const csv = execFileSync(cli, ['exercises', '--count', '30', '--seed', '2026', '--out', path.join(folder, 'cli')]).toString('latin1');
    const cliFiles = fs.readdirSync(path.join(folder, 'cli')).sort();
    assert.deepEqual(Object.keys(files).sort(), cliFiles);
    for (const name of cliFiles) {
      if (name.endsWith('.pdf')) continue;
      assert.equal(Buffer.from(files[name]).toString('latin1'), fs.readFileSync(path.join(folder, 'cli', name), 'latin1'), name);
    }
    assert.equal(Buffer.from(files['pregled.csv']).toString('latin1'), csv);
    // The page's own PDFs hold every task and every answer, as the desktop's do.
    const summary = JSON.parse(execFileSync(cli, ['exercises', '--count', '30', '--seed', '2026', '--json', '--out', path.join(folder, 'again')]).toString());
    const text = (name) => {
      fs.writeFileSync(path.join(folder, name), Buffer.from(files[name]));
      return execFileSync('/usr/bin/pdftotext', [path.join(folder, name), '-']).toString();
    };
    const sheet = text('zadaci.pdf');
    const key = text('rjesenja.pdf');
    for (const task of summary) {
      assert.ok(sheet.includes(`Zadatak ${task.name}\n${task.maximize ? 'max' : 'min'} F(X,Y) = ${task.objective}`), task.name);
      for (const line of task.constraints) assert.ok(sheet.includes(line), task.name + ' ' + line);
      assert.ok(key.includes('Rjesenje zadatka je: ' + task.solution), task.name);
      assert.ok(key.includes('Tacan optimum: ' + task.optimum), task.name);
    }
    // The zip holds the same files.
    await page.click('#VjezbaZip');
    const zipPath = path.join(downloads, 'vjezba-2026.zip');
    for (let i = 0; i < 100 && !fs.existsSync(zipPath); i++) await new Promise((resolve) => setTimeout(resolve, 100));
    const unzipped = require('fflate').unzipSync(new Uint8Array(fs.readFileSync(zipPath)));
    assert.deepEqual(Object.keys(unzipped).sort(), cliFiles);
    assert.deepEqual(Buffer.from(unzipped['zadv07.txt']), Buffer.from(files['zadv07.txt']));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }

  // Into the browser's stored tasks through the save command, then refused a second time.
  await page.click('#VjezbaSnimi');
  assert.match(await savedText(), /^Snimljeno 30 zadataka/);
  const names = await page.evaluate(async () =>
    (await (await import(new URL('storage.js', location.href))).call({ op: 'list' })).names);
  assert.ok(names.includes('v01') && names.includes('v30'), names.join(','));
  await page.click('#VjezbaSnimi');
  assert.match(await savedText(), /^Zadatak v01: Vec postoji zadatak sa ovim imenom!/);

  // Prekini ends a generation that would take long; nothing is offered afterwards.
  await setField('VjezbaCount', '999');
  await setField('VjezbaMin', '40');
  await setField('VjezbaMax', '50');
  await page.click('#VjezbaGenerisi');
  await page.waitForFunction(() => !document.getElementById('VjezbaPrekini').disabled);
  await page.click('#VjezbaPrekini');
  await page.waitForFunction(() => document.getElementById('VjezbaStatus').textContent.startsWith('Prekinuto'), { timeout: 10000 });
  assert.equal(await page.$eval('#VjezbaZip', (button) => button.disabled), true);
  await page.closeAll();
});

// Offline the page has only what the service worker keeps: every file of the site it
// serves, each module of the window among them, and the window's modules fetched at once.
test('the service worker keeps every file of the site, and the page preloads its modules', async () => {
  const served = fs.readdirSync(site).filter((name) => !/\.(map|txt)$/.test(name) && fs.statSync(path.join(site, name)).isFile());
  const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const list = worker.slice(worker.indexOf('const files = ['), worker.indexOf('];'));
  const kept = new Set([...list.matchAll(/'([^']+)'/g)].map((match) => match[1]));
  for (const name of served) {
    if (name !== 'sw.js') assert.ok(kept.has(name), `${name} is not kept for offline use`);
  }
  for (const name of kept) {
    if (name !== './') assert.ok(fs.existsSync(path.join(site, name)), `sw.js keeps ${name}, which the site lacks`);
  }
  // The modules app.js reaches through static imports, each named by a modulepreload.
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const preloaded = new Set([...html.matchAll(/<link rel="modulepreload" href="([^"]+)">/g)].map((m) => m[1]));
  const reached = new Set();
  const walk = (name) => {
    if (reached.has(name)) return;
    reached.add(name);
    const source = fs.readFileSync(path.join(site, name), 'utf8');
    if (name === 'gradijent.js') return;
    for (const match of source.matchAll(/^import (?:[^'"]+ from )?'\.\/([^']+)';$/gm)) walk(match[1]);
  };
  walk('app.js');
  assert.deepEqual([...preloaded].sort(), [...reached].sort());
});

// The large libraries and the rarely used scripts come with the feature that needs them.
test('the first load leaves the PDF, zip and QR libraries and the checker until their feature opens', async () => {
  const page = await openPage();
  const loaded = () => page.evaluate(() => performance.getEntriesByType('resource')
    .map((entry) => new URL(entry.name).pathname.replace(/^\//, '')));
  const rows = [
    { opens: null, scripts: [] },
    { opens: async () => { await page.click('#Podijeli'); await page.waitForSelector('#ShareDialog[open]'); await page.click('#ShareClose'); },
      scripts: ['vendor/qrcode.js'] },
    { opens: async () => {
      await setTask(page, textbook);
      await fromMenu(page, 'zadatakProvjeri');
      await page.waitForSelector('#Provjera:not([hidden])');
    },
      scripts: ['check.js'] },
    { opens: async () => { await fromMenu(page, 'zadatakVjezba', 'Vjezba'); await page.click('#VjezbaZatvori'); },
      scripts: ['jspdf.umd.min.js', 'fflate.js', 'exercise_sheets.js', 'exercises.js'] },
    { opens: async () => {
      await fromMenu(page, 'zadatakVjezbaj');
      await page.waitForSelector('#Vjezbanje:not([hidden])');
    },
      scripts: ['practice.js'] },
  ];
  const lazy = rows.flatMap((row) => row.scripts);
  const expected = [];
  for (const row of rows) {
    if (row.opens) await row.opens();
    expected.push(...row.scripts);
    const now = await loaded();
    assert.deepEqual(lazy.filter((script) => now.includes(script)), expected);
  }
  // The core itself came with the first load.
  assert.ok((await loaded()).includes('gradijent.js'));
  assert.deepEqual(page.errors, []);
  await page.closeAll();
});

test('the wasm is fetched once, and the server sends the site compressed', async () => {
  const requests = [];
  const counting = await startServer(site, 0, { onRequest: (url, response) => requests.push({ url, response }) });
  const page = await openPage(desktop, `http://127.0.0.1:${counting.address().port}/`);
  const report = await page.evaluate((task) => gradijent.solve(task), textbook);
  assert.equal(report.solution, '(X,Y)=1.00453 ; 2.00453');
  // The service worker's caching may ask again; an unchanged file comes back bodiless.
  const wasm = requests.filter((r) => r.url.endsWith('/gradijent.wasm') && r.response.statusCode === 200);
  assert.equal(wasm.length, 1, 'the page and its worker share one fetch');
  const encodings = Object.fromEntries(requests.filter((r) => r.response.statusCode === 200)
    .map((r) => [r.url, r.response.getHeader('Content-Encoding') || '']));
  for (const file of ['/', '/gradijent.wasm', '/gradijent.js', '/app.js', '/style.css']) {
    assert.equal(encodings[file], 'br', file);
  }
  await page.closeAll();
  counting.close();
});

// ------------------------------------------------------------------------------------
async function measure() {
  const page = await openPage();
  const load = await page.evaluate(() => {
    const nav = performance.getEntriesByType('navigation')[0];
    const resources = performance.getEntriesByType('resource');
    const transferred = resources.reduce((sum, r) => sum + (r.transferSize || r.encodedBodySize || 0), nav.transferSize || 0);
    return { loadMs: Math.round(nav.loadEventEnd), resources: resources.length, transferred };
  });
  const readyMs = await page.evaluate(() => performance.now());
  const times = await page.evaluate(async (task) => {
    const out = [];
    for (let i = 0; i < 20; i++) {
      const t0 = performance.now();
      await gradijent.solve(task);
      out.push({ roundTrip: performance.now() - t0, inWorker: gradijent.lastSolveMs });
    }
    return out;
  }, textbook);
  const sorted = (xs) => xs.sort((a, b) => a - b);
  const inWorker = sorted(times.map((t) => t.inWorker));
  const roundTrip = sorted(times.map((t) => t.roundTrip));
  const show = (xs) => `best ${xs[0].toFixed(2)} ms, median ${xs[Math.floor(xs.length / 2)].toFixed(2)} ms`;
  console.log(`    first load ${load.loadMs} ms (load event, ${load.resources} resources, ${(load.transferred / 1024).toFixed(0)} KiB transferred); ready ${readyMs.toFixed(0)} ms`);
  console.log(`    textbook task in the worker: ${show(inWorker)}; page to page: ${show(roundTrip)} (20 solves)`);
  await page.closeAll();
}

async function main() {
  if (!fs.existsSync(path.join(site, 'gradijent.wasm'))) throw new Error('no built site at ' + site);
  if (!fs.existsSync(cli)) throw new Error('no gradijent-cli at ' + cli);
  if (screenshots) fs.mkdirSync(screenshots, { recursive: true });
  const server = await startServer(site, 0);
  baseUrl = `http://127.0.0.1:${server.address().port}/`;
  const plainServer = await startServer(site, 0, { noIsolation: true });
  plainUrl = `http://127.0.0.1:${plainServer.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gradijent-chromium-'));
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: chromiumArgs,
  });
  let failed = 0;
  try {
    for (const [index, { name, body }] of tests.entries()) {
      if (only && !name.includes(only)) continue;
      if (index % shards !== shard) continue;
      const t0 = Date.now();
      try {
        await body();
        console.log(`ok   ${name} (${Date.now() - t0} ms)`);
      } catch (error) {
        failed++;
        console.log(`FAIL ${name}\n${error.stack}`);
      }
    }
    if ((!only || only === 'measure') && shard === 0) await measure();
  } finally {
    await browser.close();
    server.close();
    plainServer.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(downloads, { recursive: true, force: true });
  }
  console.log(failed ? `${failed} browser test(s) failed` : 'all browser tests passed');
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
  if (browser) browser.close();
});
