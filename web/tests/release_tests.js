// The browser tests of the released site: unpacked under any folder of a static host it
// works, offline after the first visit, and its about box and cache carry the version.
//   require('./release_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const { startServer } = require('../tools/serve.js');

module.exports = function addReleaseTests(test, env) {
  const { openPage, runCli, textbook, desktop, phone, site, cli } = env;

  // "gradijent-cli 1.0.0 (abc123456)" gives "1.0.0 (abc123456)": the page must say the same.
  function cliVersion() {
    return execFileSync(cli(), ['--version'], { encoding: 'utf8' }).trim().replace(/^gradijent-cli /, '');
  }

  for (const viewport of [desktop, phone]) {
    test(`the site under /some/prefix/ works offline after the first visit and names its version (${viewport.width} px)`, async () => {
      const prefix = '/some/prefix/';
      const server = await startServer(site(), 0, { prefix, noIsolation: true });
      const url = `http://127.0.0.1:${server.address().port}${prefix}`;
      const missing = [];
      let page;
      try {
        page = await openPage(viewport, url, (response) => {
          if (response.status() >= 400) missing.push(response.url());
        });
        await page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          if (!navigator.serviceWorker.controller) {
            await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
          }
        });
        // Every file the page asked for lies under the prefix: no address begins at the host's root.
        assert.deepEqual(missing, []);
        const version = cliVersion();
        const commit = /\(([0-9a-f]+)\)$/.exec(version);
        const cache = 'gradijent-' + version.split(' ')[0] + (commit ? '-' + commit[1] : '');
        assert.ok((await page.evaluate(() => caches.keys())).includes(cache), `no cache named ${cache}`);

        await page.setOfflineMode(true);
        await page.reload({ waitUntil: 'load' });
        await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', { timeout: 20000 });
        const report = await page.evaluate((task) => gradijent.solve(task), textbook);
        const expected = JSON.parse(runCli(textbook));
        assert.equal(report.solution, expected.solution);
        assert.equal(report.iterations, expected.iterations);

        await page.click('#OProgramu');
        await page.waitForFunction(() => document.getElementById('AppVersion').textContent !== '', { timeout: 5000 });
        assert.equal(await page.$eval('#AppVersion', (element) => element.textContent), 'Verzija ' + version);
        assert.deepEqual(page.errors, []);
      } finally {
        if (page) {
          await page.setOfflineMode(false);
          await page.closeAll();
        }
        server.close();
      }
    });
  }
};
