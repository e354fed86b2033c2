// The browser tests of the student sheet's links: the page's sheet carries, for the same set
// and the same address, the links of gradijent-cli exercises --page, its QR codes read as
// those links, and a link opens the page with the task, its sense and "Provjeri moj rad".
//   require('./sheet_link_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

module.exports = function addSheetLinkTests(test, env) {
  const { openPage, fromMenu, desktop, phone, cli } = env;

  // The links of a sheet in their order: its text with the lines joined, as a link cut at
  // the frame's edge goes on in the next line.
  function sheetLinks(pdf, address) {
    const text = execFileSync('/usr/bin/pdftotext', [pdf, '-']).toString().replace(/\n/g, '');
    const escaped = address.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    return [...text.matchAll(new RegExp(escaped + '#zad=[A-Za-z0-9_-]+&provjeri', 'g'))].map((m) => m[0]);
  }

  // Every QR code of the sheet as zbarimg reads it from 150 dpi pictures of its pages.
  function qrTexts(pdf, folder) {
    execFileSync('/usr/bin/pdftoppm', ['-r', '150', '-png', pdf, path.join(folder, 'strana')]);
    const pictures = fs.readdirSync(folder).filter((name) => name.startsWith('strana')).map((name) => path.join(folder, name));
    return execFileSync('/usr/bin/zbarimg', ['-q', '--raw', ...pictures], { stdio: ['ignore', 'pipe', 'ignore'] })
      .toString().split('\n').filter((line) => line !== '').sort();
  }

  test('the page\'s student sheet carries the links and QR codes of gradijent-cli exercises --page', async () => {
    const page = await openPage();
    const address = await page.evaluate(() => location.href.replace(/#.*$/, ''));
    await fromMenu(page, 'zadatakVjezba', 'Vjezba');
    await page.waitForFunction(() => document.getElementById('VjezbaPreview').value.startsWith('Zadatak v01\n'), { timeout: 20000 });
    for (const [id, text] of [['VjezbaCount', '6'], ['VjezbaSeed', '2026']]) {
      await page.$eval('#' + id, (element, value) => {
        element.value = value;
        element.dispatchEvent(new Event('input'));
      }, text);
    }
    await page.click('#VjezbaGenerisi');
    await page.waitForFunction(() => /^(Napravljeno|Trazeni|Prekinuto)/.test(document.getElementById('VjezbaStatus').textContent), { timeout: 120000 });
    const sheet = await page.evaluate(async () =>
      Array.from((await import(new URL('exercises.js', location.href))).files()['zadaci.pdf']));
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'gradijent-sheet-links-'));
    try {
      const pagePdf = path.join(folder, 'page.pdf');
      fs.writeFileSync(pagePdf, Buffer.from(sheet));
      execFileSync(cli, ['exercises', '--count', '6', '--seed', '2026', '--page', address, '--out', path.join(folder, 'cli')]);
      const pageLinks = sheetLinks(pagePdf, address);
      const cliLinks = sheetLinks(path.join(folder, 'cli', 'zadaci.pdf'), address);
      assert.equal(cliLinks.length, 6);
      assert.deepEqual(pageLinks, cliLinks);
      const pictures = path.join(folder, 'pictures');
      fs.mkdirSync(pictures);
      assert.deepEqual(qrTexts(pagePdf, pictures), [...pageLinks].sort());
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  // A task of each sense, so the link is seen to set the sense and not keep the page's.
  for (const [width, viewport] of [['360 px', phone], ['1280 px', desktop]]) {
    test(`a sheet's link opens the task with its sense and "Provjeri moj rad" ready, at ${width}`, async () => {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'gradijent-sheet-link-'));
      let summary;
      let links;
      const probe = await openPage(viewport);
      const address = await probe.evaluate(() => location.href.replace(/#.*$/, ''));
      await probe.closeAll();
      try {
        summary = JSON.parse(execFileSync(cli, ['exercises', '--count', '8', '--seed', '31', '--page', address,
          '--out', path.join(folder, 'set'), '--json']).toString());
        links = sheetLinks(path.join(folder, 'set', 'zadaci.pdf'), address);
      } finally {
        fs.rmSync(folder, { recursive: true, force: true });
      }
      assert.equal(links.length, summary.length);
      const chosen = [summary.findIndex((task) => task.maximize), summary.findIndex((task) => !task.maximize)];
      assert.ok(chosen.every((i) => i >= 0), 'the set has a task of each sense');
      for (const i of chosen) {
        const task = summary[i];
        const page = await openPage(viewport, links[i]);
        await page.waitForFunction(() => !document.getElementById('Provjera').hidden
          && document.querySelectorAll('#CheckTable tbody tr').length > 0, { timeout: 20000 });
        const shown = await page.evaluate(() => {
          const $ = (id) => document.getElementById(id);
          return {
            objective: $('objective').value, constraints: $('constraints').value, x0: $('x0').value, y0: $('y0').value,
            accuracy: $('accuracy').value, constant: $('constant').value, maximize: $('Button1Maks').checked,
            minimize: $('Button2Min').checked, checkTask: $('CheckTask').textContent,
          };
        });
        assert.deepEqual(shown, {
          objective: task.objective, constraints: task.constraints.join('\n'), x0: task.x0, y0: task.y0,
          accuracy: task.accuracy, constant: task.constant, maximize: task.maximize, minimize: !task.maximize,
          checkTask: shown.checkTask,
        }, task.name);
        assert.ok(shown.checkTask.includes(task.objective), shown.checkTask);
        // The student types the start point and sees it judged.
        const first = await page.$('#CheckTable tbody tr input');
        await first.type(task.x0);
        await page.waitForFunction(() => document.querySelector('#CheckTable tbody tr input').classList.contains('right'), { timeout: 20000 });
        assert.deepEqual(page.errors, []);
        await page.closeAll();
      }
    });
  }
};
