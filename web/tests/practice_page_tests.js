// The browser tests of "Vjezbaj korak po korak" on the page, at phone and desktop width:
// the README's worked example answered to its end, a wrong gradient term kept, the help
// buttons against gradijent-cli practice, and a reload that resumes at the same question.
//   require('./practice_page_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const { execFileSync } = require('child_process');

module.exports = function addPracticePageTests(test, env) {
  const { openPage, fromMenu, setTask, phone, desktop, cli, screenshots, reloadOffline } = env;

  const workedExample = {
    objective: 'X^2+2Y^2', constraints: ['X+Y<=10'], x0: '2', y0: '1',
    accuracy: '10', constant: '1', maximize: false,
  };
  const cliTask = ['--objective', 'X^2+2Y^2', '--constraint', 'X+Y<=10', '--x0', '2', '--y0', '1',
    '--accuracy', '10', '--constant', '1', '--min'];
  // Worked by hand from (2,1): F=4+2=6, dF/dX=2X=4, dF/dY=4Y=4, the line (2+4h, 1+4h),
  // dF/dh=8(2+4h)+16(1+4h)=32+96h, h=-1/3, the new point (2/3, -1/3), F there 2/3 and
  // |2/3-6|=16/3 <= 10, so the run ends after one step (the README's log says the same).
  const rightAnswers = {
    'F(X0,Y0)=': '6', 'dF/dX clana X^2=': '4', 'dx=': '4', 'dF/dY clana +2Y^2=': '4', 'dy=': '4',
    'X=X0+dx*h, broj uz h=': '4', 'Y=Y0+dy*h, broj uz h=': '4', 'dF/dh=A+Bh, A=': '32', 'B=': '96',
    'h=': '-0,33333', 'X1=': '0.66667', 'Y1=': '-0.33333', 'F(X1,Y1)=': '0.66667',
    '| F(X1,Y1)-F(X0,Y0) |=': '5.33333',
  };
  // A script of the session: typed numbers, and the buttons for the command's inputs.
  const buttons = { '?': 'PracticeSavjet', '??': 'PracticePravilo', '!': 'PracticePokazi', '': 'PracticeNastavi' };
  const script = ['6', '?', '4', '4', '2', '??', '', '2', '!', '2', '24', '48', '!'];

  async function openPractice(viewport) {
    const page = await openPage(viewport);
    page.consoleErrors = [];
    page.on('console', (message) => { if (message.type() === 'error') page.consoleErrors.push(message.text()); });
    await setTask(page, workedExample);
    await page.click('#Button2Min');
    await fromMenu(page, 'zadatakVjezbaj');
    await page.waitForSelector('#Vjezbanje:not([hidden]) #PracticeWorking .next');
    return page;
  }

  const prompt = (page) => page.$eval('#PracticePrompt', (e) => e.textContent);
  const workingLines = (page) => page.$$eval('#PracticeWorking > div', (lines) => lines.map((l) => l.textContent));

  // One input: typed and Enter, or its button; settled when the worker has answered.
  async function give(page, input) {
    const before = await page.$$eval('#PracticeWorking > .reply', (l) => l.length);
    if (input in buttons) {
      await page.click('#' + buttons[input]);
    } else {
      await page.$eval('#PracticeAnswer', (e) => { e.value = ''; });
      await page.type('#PracticeAnswer', input);
      await page.keyboard.press('Enter');
    }
    await page.waitForFunction((n) => document.querySelectorAll('#PracticeWorking > .reply').length > n &&
      !document.getElementById('Vjezbanje').hasAttribute('aria-busy'), { polling: 50 }, before);
  }

  async function lastReply(page) {
    return page.$$eval('#PracticeWorking > .answered', (l) => {
      const first = l[l.length - 1].nextElementSibling;
      return { text: first.textContent, className: first.className };
    });
  }

  // The field and its buttons are on the screen, not scrolled away under a long working,
  // and the marked question is seen above the field, not hidden beneath it.
  async function fieldOnScreen(page) {
    return page.evaluate(() => {
      const field = document.getElementById('PracticeAnswer').getBoundingClientRect();
      const help = document.getElementById('PracticePokazi').getBoundingClientRect();
      const bar = document.getElementById('PracticeForm').getBoundingClientRect();
      const next = document.querySelector('#PracticeWorking .next').getBoundingClientRect();
      return field.top >= 0 && field.bottom <= window.innerHeight && help.bottom <= window.innerHeight &&
        field.right <= window.innerWidth && document.documentElement.scrollWidth <= window.innerWidth &&
        next.top >= 0 && next.bottom <= bar.top + 1;
    });
  }

  for (const [label, viewport] of [['360 px', phone], ['1280 px', desktop]]) {
    test(`practice panel at ${label}: the worked example answered right to its end, then the summary`, async () => {
      const page = await openPractice(viewport);
      assert.equal(await page.$eval('#PracticeAnswer', (e) => e.inputMode), 'decimal');
      let asked = 0;
      while (await page.$eval('#PracticeForm', (f) => !f.hidden)) {
        const question = await prompt(page);
        assert.ok(question in rightAnswers, 'unexpected question ' + question);
        await give(page, rightAnswers[question]);
        const reply = await lastReply(page);
        assert.equal(reply.text.split(',')[0], 'tacno', question);
        assert.match(reply.className, /\bright\b/);
        const ended = await page.$eval('#PracticeForm', (f) => f.hidden);
        assert.ok(ended || await fieldOnScreen(page), 'field visible after ' + question);
        asked += 1;
        assert.ok(asked <= Object.keys(rightAnswers).length, 'the session asks again');
      }
      assert.equal(asked, Object.keys(rightAnswers).length);
      const lines = await workingLines(page);
      assert.ok(lines.includes('Kraj vjezbe.'), lines.join('\n'));
      // Every kind of step right at the first try: all in the first column.
      const table = await page.$$eval('#PracticeTable tbody tr', (rows) => rows.map((r) => Array.from(r.cells).map((c) => c.textContent)));
      assert.ok(table.length >= 9, JSON.stringify(table));
      for (const row of table) assert.deepEqual(row.slice(2), ['0', '0', '0'], row[0]);
      assert.equal(table.reduce((sum, row) => sum + Number(row[1]), 0), asked);
      assert.equal(await page.$eval('#PracticeSummary', (e) => e.hidden), false);
      assert.deepEqual(page.errors, []);
      assert.deepEqual(page.consoleErrors, []);
      await page.closeAll();
    });
  }

  // The module comes from the service worker's cache when the page is offline.
  test('practice panel offline, after the first visit', async () => {
    const page = await openPage(phone);
    await reloadOffline(page);
    await setTask(page, workedExample);
    await page.click('#Button2Min');
    await fromMenu(page, 'zadatakVjezbaj');
    await page.waitForSelector('#Vjezbanje:not([hidden]) #PracticeWorking .next');
    await give(page, '6');
    assert.equal((await lastReply(page)).text, 'tacno');
    assert.equal(await page.evaluate(() => document.getElementById('InfoBox').open), false);
    // Zavrsi vjezbu ends the session as the end of the command's input does: its closing
    // line, and its summary as a table.
    await page.click('#PracticeEnd');
    await page.waitForSelector('#PracticeTable');
    const printed = execFileSync(cli, ['practice', ...cliTask], { input: '6\n', encoding: 'utf8' }).trim().split('\n');
    const closing = printed.indexOf('Vjezba je prekinuta.');
    assert.ok(closing > 0);
    const lines = await workingLines(page);
    assert.equal(lines[lines.length - 1], printed[closing]);
    const rows = await page.$$eval('#PracticeTable tbody tr', (trs) => trs.map((r) => Array.from(r.cells).map((c) => c.textContent)));
    assert.deepEqual(rows.map((row) => `${row[0]}: ${row.slice(1).join(' / ')}`), printed.slice(closing + 2));
    assert.deepEqual(rows[0].slice(1), ['1', '0', '0', '0']);
    assert.equal(await page.$eval('#PracticeForm', (f) => f.hidden), true);
    assert.deepEqual(page.errors, []);
    await page.setOfflineMode(false);
    await page.closeAll();
  });

  test('practice panel: help buttons and a kept wrong term give the working of gradijent-cli practice, and a reload resumes it', async () => {
    for (const [viewport, shot] of [[phone, 'web-practice-phone.png'], [desktop, 'web-practice.png']]) {
      const page = await openPractice(viewport);
      const seen = [];
      for (const [i, input] of script.entries()) {
        // Offered from the wrong term (the fifth input) until the next question.
        assert.equal(await page.$eval('#PracticeNastavi', (b) => !b.hidden), i === 5 || i === 6, 'Nastavi before answer ' + i);
        await give(page, input);
        seen.push(await lastReply(page));
        assert.ok(await fieldOnScreen(page), 'field visible after ' + JSON.stringify(input));
      }
      // The wrong dF/dY term, kept, makes dy consistent with it; the help is the worker's.
      assert.match(seen[4].className, /\bwrong\b/);
      assert.equal(seen[4].text, 'pogresno');
      assert.match(seen[7].className, /\bconsistent\b/);
      assert.match(seen[7].text, /^dosljedno/);
      const printed = execFileSync(cli, ['practice', ...cliTask], { input: script.join('\n') + '\n', encoding: 'utf8' }).split('\n');
      const lines = await workingLines(page);
      // The command prints two lines of instructions first and, at the end of its input,
      // the closing and the summary; between them the page's working is the same text.
      const end = printed.indexOf('Vjezba je prekinuta.');
      assert.deepEqual(lines, printed.slice(2, end));
      for (const i of [1, 5, 8]) assert.ok(printed.includes(seen[i].text), seen[i].text);
      assert.match(seen[1].className, /\bhelp\b/);
      assert.match(seen[8].className, /\bshown\b/);
      if (screenshots) await page.screenshot({ path: path.join(screenshots, shot) });

      // A reload gives the same working and the same question, and the session goes on.
      const question = await prompt(page);
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.documentElement.dataset.practice === 'resumed', { timeout: 20000 });
      assert.deepEqual(await workingLines(page), lines);
      assert.equal(await prompt(page), question);
      await give(page, '!');
      assert.match((await lastReply(page)).text, /^pokazano/);
      // Closing forgets the session: a reload leaves the panel shut.
      await page.click('#PracticeClose');
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      assert.equal(await page.$eval('#Vjezbanje', (e) => e.hidden), true);
      assert.deepEqual(page.errors, []);
      assert.deepEqual(page.consoleErrors, []);
      await page.closeAll();
    }
  });
};
