// The page's window: the desktop main window's fields, menu, typing filters, messages,
// save and chooser dialogs, and the plot and table of the last run.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const storage = self.gradijentStorage;
  const fields = { objective: 1, constraints: 2, x0: 3, y0: 4, accuracy: 5, constant: 6 };
  let lastHistory = null;
  let busy = false;
  // The log's first line when a run starts its log anew.
  const ruleLine = '---------------------------------------------------------';

  // ---- scripts on demand -----------------------------------------------------------
  // The PDF, zip and QR libraries and the checker are large or rarely used: they load
  // when their feature is first opened, so the first visit parses only the window's own
  // scripts. The service worker keeps them for offline use all the same.
  const loading = new Map(); // script -> the promise of its load
  function loadScript(src) {
    if (!loading.has(src)) {
      loading.set(src, new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = src;
        script.async = false; // scripts asked for together run in the order asked
        script.onload = resolve;
        script.onerror = () => {
          loading.delete(src); // a later try may find the network back
          reject(new Error('Nije ucitano: ' + src));
        };
        document.head.appendChild(script);
      }));
    }
    return loading.get(src);
  }
  // Scripts asked for together load in parallel.
  const loadScripts = (sources) => Promise.all(sources.map(loadScript));
  self.gradijentLoad = loadScripts;

  // ---- message boxes -------------------------------------------------------------
  let boxQueue = Promise.resolve();

  // ending: the report whose explanation goes beneath this box, for the box that ends a run.
  function showBox(caption, message, ending) {
    boxQueue = boxQueue.then(() => new Promise((resolve) => {
      gradijentEnding.boxDetails(ending || null);
      const box = $('InfoBox');
      const returnFocus = document.activeElement;
      $('InfoCaption').textContent = caption;
      // A carriage return starts a new line, as in the desktop's boxes.
      $('InfoText').textContent = message.replace(/\r\n?/g, '\n');
      box.addEventListener('close', () => {
        if (returnFocus && returnFocus.focus && !openDialogs().length) returnFocus.focus();
        resolve();
      }, { once: true });
      showModal(box);
      $('InfoOk').focus();
    }));
    return boxQueue;
  }
  const showInfo = (message, ending) => showBox('Information', message, ending);
  const showError = (message, ending) => showBox('Gradijent', message, ending);

  function openDialogs() {
    return Array.from(document.querySelectorAll('dialog[open]'));
  }

  function showModal(dialog) {
    if (!dialog.open) dialog.showModal();
  }

  $('InfoOk').addEventListener('click', () => $('InfoBox').close());

  // ---- the task fields -------------------------------------------------------------
  // The memo's lines as the core reads them: a break at the very end adds no line, and
  // the empty memo has none.
  function memoLines(text) {
    if (text === '') return [];
    const lines = text.split(/\r\n|\r|\n/);
    if (lines.length > 1 && lines[lines.length - 1] === '') lines.pop();
    return lines;
  }

  // The text that shows the lines: an empty last line needs a break of its own, as the
  // break at the very end of a text makes no line.
  function memoText(lines) {
    const text = lines.join('\n');
    return lines.length > 0 && lines[lines.length - 1] === '' ? text + '\n' : text;
  }

  // The task's fields in the main window, the save dialog and the chooser.
  const windowFields = { objective: 'objective', constraints: 'constraints', x0: 'x0', y0: 'y0', accuracy: 'accuracy', constant: 'constant' };
  const saveFields = { objective: 'saveObjective', constraints: 'saveConstraints', x0: 'saveX0', y0: 'saveY0', accuracy: 'saveAccuracy', constant: 'saveConstant' };
  const chooserFields = { objective: 'chooserObjective', constraints: 'chooserConstraints', x0: 'chooserX0', y0: 'chooserY0', accuracy: 'chooserAccuracy', constant: 'chooserConstant' };

  function readTask(ids) {
    const task = {};
    for (const [key, id] of Object.entries(ids)) task[key] = key === 'constraints' ? memoLines($(id).value) : $(id).value;
    return task;
  }

  function writeTask(ids, task) {
    for (const [key, id] of Object.entries(ids)) $(id).value = key === 'constraints' ? memoText(task[key]) : task[key];
  }

  function windowTask() {
    return { ...readTask(windowFields), maximize: $('Button1Maks').checked };
  }

  function refuse(field, element) {
    showInfo(gradijent.keyMessage(field)).then(() => element.focus());
  }

  const permits = (field, text) => Array.from(text).every((ch) => gradijent.keyPermits(field, ch.codePointAt(0)));

  // Typed characters pass the core's filter of the field; pasted text is not filtered,
  // as in the desktop app.
  for (const [id, field] of Object.entries(fields)) {
    const element = $(id);
    let before = element.value;
    element.addEventListener('beforeinput', (event) => {
      before = element.value;
      if (event.inputType !== 'insertText' || event.data === null || permits(field, event.data)) return;
      event.preventDefault();
      refuse(field, element);
    });
    // Keyboards that compose text cannot be stopped beforehand: the field is put back.
    element.addEventListener('input', (event) => {
      if (event.inputType === 'insertCompositionText' && event.data && !permits(field, event.data)) {
        element.value = before;
        refuse(field, element);
        return;
      }
      before = element.value;
    });
  }

  // ---- the solve -------------------------------------------------------------------
  // The log in its memo, and line by line for a phone, where the memo would break the
  // rule line in two: there a rule is drawn across the width and every other line wraps.
  function setLog(text) {
    $('log').value = text;
    const view = $('LogView');
    view.textContent = '';
    if (text === '') return;
    const fragment = document.createDocumentFragment();
    for (const line of text.split('\n')) {
      const div = document.createElement('div');
      if (line === ruleLine) {
        div.className = 'rule';
        div.setAttribute('aria-hidden', 'true');
      } else {
        div.textContent = line;
      }
      fragment.appendChild(div);
    }
    view.appendChild(fragment);
  }

  function showHistory(history, report) {
    lastHistory = history;
    $('Grafik').hidden = false;
    gradijentPlotView.show(history, gradijentEnding.optimumPoint(report));
    $('SolutionLine').textContent = history.summary || '';
    fillTable(history.csv);
    gradijentWorking.clear();
    const count = history.iterationCount || 0;
    if (count > 0) selectRow(Math.min(1, history.rows.length - 1));
    else gradijentWorking.show(0, 0);
  }

  function hideHistory() {
    lastHistory = null;
    $('Grafik').hidden = true;
    gradijentPlotView.hide();
    gradijentWorking.clear();
  }

  // The row chosen in the table or on the plot: marked in both, its working beside.
  function markRow(row) {
    const body = $('HistoryTable').tBodies[0];
    const old = body.querySelector('tr[aria-current="true"]');
    if (old) old.removeAttribute('aria-current');
    const tr = body.rows[row];
    if (tr) {
      tr.setAttribute('aria-current', 'true');
      const wrap = tr.closest('.table-wrap');
      const top = tr.offsetTop - wrap.clientHeight / 2;
      wrap.scrollTop = Math.max(0, top);
    }
    if (lastHistory) gradijentWorking.show(Math.max(1, lastHistory.rows[row].k), lastHistory.iterationCount || 0);
  }

  function selectRow(row) {
    gradijentPlotView.select(row, true);
    markRow(row);
  }
  gradijentPlotView.onSelect(markRow);

  const tableLimit = 2000;

  function fillTable(csv) {
    const lines = csv.split('\n').filter((line) => line !== '');
    const head = $('HistoryTable').tHead;
    const body = $('HistoryTable').tBodies[0];
    head.textContent = '';
    body.textContent = '';
    if (lines.length === 0) return;
    const headRow = head.insertRow();
    for (const name of lines[0].split(',')) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      headRow.appendChild(th);
    }
    const shown = Math.min(lines.length - 1, tableLimit);
    const fragment = document.createDocumentFragment();
    for (let i = 1; i <= shown; i++) {
      const tr = document.createElement('tr');
      for (const cell of lines[i].split(',')) {
        const td = document.createElement('td');
        td.textContent = cell;
        tr.appendChild(td);
      }
      fragment.appendChild(tr);
    }
    body.appendChild(fragment);
    const note = $('TableNote');
    note.hidden = lines.length - 1 <= tableLimit;
    note.textContent = `Prikazano je prvih ${tableLimit} od ${lines.length - 1} redova; CSV sadrzi sve.`;
  }

  // A click on a row chooses its iteration; a row is reached by the keyboard through the
  // stepper beside the plot.
  $('HistoryTable').tBodies[0].addEventListener('click', (event) => {
    const tr = event.target.closest('tr');
    if (tr) selectRow(tr.sectionRowIndex);
  });

  function download(fileName, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  self.gradijentDownload = download;

  $('IzveziCsvButton').addEventListener('click', () => {
    if (lastHistory) download('iteracije.csv', lastHistory.csv, 'text/csv');
  });
  // Semicolons, decimal commas and CR LF, as spreadsheets with local settings read them.
  $('CsvSemicolonButton').addEventListener('click', () => {
    if (lastHistory) download('iteracije-tacka-zarez.csv', lastHistory.csvSemicolon, 'text/csv');
  });

  // The window as the desktop leaves it: the intake's rewriting of the fields, the log,
  // the boxes in turn, then the result fields; a fault's box comes last.
  // A run that starts its log anew empties the results first, so the results, the plot
  // and the explanation on view always belong to the log on view; a refusal before the
  // log leaves them all as they were.
  async function applyReport(report) {
    writeTask(windowFields, report.fields);
    const startsAnew = report.log.length > 0 && report.log[0] === ruleLine;
    if (startsAnew) {
      $('solution').value = '';
      $('iterations').value = '';
      gradijentEnding.clear();
      hideHistory();
    }
    if (report.log.length > 0) setLog(report.log.join('\n'));
    if (startsAnew) gradijentEnding.show(report);
    // The box that ends the run carries the explanation: the fault's, or the last message.
    const last = report.fault === null ? report.messages.length - 1 : -1;
    for (let i = 0; i < report.messages.length; i++) await showInfo(report.messages[i], i === last ? report : null);
    if (report.solution !== '') $('solution').value = report.solution;
    if (report.iterations !== '') $('iterations').value = report.iterations;
    if (report.history && report.history.rows.length > 0 && startsAnew) {
      showHistory(report.history, report);
      gradijentStudy.setTask(report.fields);
    }
    if (report.fault !== null) await showError(report.fault, report);
  }

  function progressDialog() {
    const dialog = $('ProgressDialog');
    let timer = setTimeout(() => {
      timer = null;
      $('ProgressCount').textContent = 'Izvrseno iteracija: 0';
      showModal(dialog);
      $('Prekini').focus();
    }, 500);
    const stopListening = gradijent.onProgress((iteration) => {
      $('ProgressCount').textContent = 'Izvrseno iteracija: ' + iteration;
    });
    return () => {
      if (timer) clearTimeout(timer);
      stopListening();
      if (dialog.open) dialog.close();
    };
  }

  $('Prekini').addEventListener('click', () => gradijent.cancel());
  $('ProgressDialog').addEventListener('cancel', (event) => {
    event.preventDefault();
    gradijent.cancel();
  });

  async function izracunaj() {
    if (busy) return;
    busy = true;
    // Busy until the last box is closed and the result fields are written.
    document.body.setAttribute('aria-busy', 'true');
    const close = progressDialog();
    try {
      const report = await gradijent.solve({ ...windowTask(), maxIterations: gradijent.maxIterations });
      close();
      await applyReport(report);
    } catch (error) {
      close();
      await showError(String(error && error.message || error));
    } finally {
      busy = false;
      document.body.removeAttribute('aria-busy');
    }
  }

  // ---- the menu --------------------------------------------------------------------
  const menuButton = $('Zadatak');
  const menu = $('ZadatakMenu');
  const items = () => Array.from(menu.querySelectorAll('[role="menuitem"]'));

  function openMenu(focusFirst) {
    menu.hidden = false;
    menuButton.setAttribute('aria-expanded', 'true');
    if (focusFirst) items()[0].focus();
  }

  function closeMenu(refocus) {
    menu.hidden = true;
    menuButton.setAttribute('aria-expanded', 'false');
    if (refocus) menuButton.focus();
  }

  menuButton.addEventListener('click', () => (menu.hidden ? openMenu(true) : closeMenu(false)));
  menuButton.addEventListener('keydown', (event) => {
    if (event.key === 'ArrowDown') {
      event.preventDefault();
      openMenu(true);
    }
  });
  menu.addEventListener('keydown', (event) => {
    const list = items();
    const at = list.indexOf(document.activeElement);
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const step = event.key === 'ArrowDown' ? 1 : list.length - 1;
      list[(at + step) % list.length].focus();
    } else if (event.key === 'Escape') {
      closeMenu(true);
    } else if (event.key.length === 1) {
      const item = list.find((b) => b.dataset.key === event.key.toLowerCase());
      if (item) {
        event.preventDefault();
        item.click();
      }
    }
  });
  document.addEventListener('click', (event) => {
    if (!menu.hidden && !menu.contains(event.target) && !menuButton.contains(event.target)) closeMenu(false);
  });

  function menuCommand(id, command) {
    $(id).addEventListener('click', () => {
      closeMenu(false);
      command();
    });
  }

  function zadatakNovi() {
    for (const id of ['objective', 'constraints', 'solution', 'x0', 'y0', 'iterations', 'accuracy', 'constant']) $(id).value = '';
    setLog('');
    hideHistory();
    gradijentEnding.clear();
    gradijentFieldMemory.save();
    gradijentStudy.forget();
  }

  // ---- the save dialog -------------------------------------------------------------
  function zadatakSnimi() {
    $('saveName').value = '';
    writeTask(saveFields, readTask(windowFields));
    showModal($('Form2'));
    $('saveName').focus();
  }

  // done: the note that confirms a command that ended without a message of its own.
  async function storageAnswer(answer, done) {
    if (answer.message && answer.error) await showError(answer.message);
    else if (answer.message) await showInfo(answer.message);
    else if (answer.done && done) gradijentToast.show(done);
    return answer;
  }

  $('Form2Button1').addEventListener('click', () => {
    const name = $('saveName').value;
    storageAnswer(storage.call({ op: 'save', task: { name, ...readTask(saveFields) } }), `Zadatak ${name.trim()} je snimljen.`);
  });
  $('Form2Close').addEventListener('click', () => $('Form2').close());

  // ---- the chooser -----------------------------------------------------------------
  const modes = {
    load: ['Ucitavanje snimljenih zadataka...', 'Ucitaj'],
    change: ['Promjena snimljenih zadataka...', 'Snimi promjene'],
    delete: ['Brisanje snimljenih zadataka...', 'Obrisi'],
  };
  let chooserMode = 'load';

  // The chosen task's name as the index gives it, '' when none is chosen.
  const chosenName = () => $('Form3ComboBox1').value;

  function clearChooserFields() {
    for (const id of Object.values(chooserFields)) $(id).value = '';
  }

  async function openChooser(mode) {
    const list = storage.call({ op: 'list' });
    const combo = $('Form3ComboBox1');
    combo.textContent = '';
    // The value keeps the name exact; an option's text alone would lose its spaces.
    for (const name of list.names) combo.add(new Option(name, name));
    combo.selectedIndex = -1;
    if (list.message) await showInfo(list.message);
    chooserMode = mode;
    $('Form3Caption').textContent = modes[mode][0];
    clearChooserFields();
    $('Form3Button1').textContent = modes[mode][1];
    showModal($('Form3'));
    combo.focus();
  }

  $('Form3ComboBox1').addEventListener('change', async () => {
    clearChooserFields();
    const name = chosenName();
    if ($('Form3ComboBox1').selectedIndex < 0) return;
    const answer = await storageAnswer(storage.call({ op: 'load', name }));
    if (answer.done) writeTask(chooserFields, answer.task);
  });

  $('Form3Button1').addEventListener('click', async () => {
    const combo = $('Form3ComboBox1');
    if (chooserMode === 'delete') {
      const index = combo.selectedIndex;
      const name = chosenName();
      const answer = await storageAnswer(storage.call({ op: 'delete', chosen: index >= 0, name }), `Zadatak ${name} je obrisan.`);
      if (answer.done) {
        combo.remove(index);
        combo.selectedIndex = -1;
        clearChooserFields();
      }
    } else if (chooserMode === 'change') {
      const name = chosenName();
      await storageAnswer(storage.call({ op: 'change', name, task: readTask(chooserFields) }), `Zadatak ${name} je promijenjen.`);
    } else {
      // The task goes into the window, which the chooser no longer hides.
      writeTask(windowFields, readTask(chooserFields));
      setLog('');
      $('solution').value = '';
      $('iterations').value = '';
      hideHistory();
      gradijentEnding.clear();
      gradijentFieldMemory.save();
      if (combo.selectedIndex >= 0) {
        $('Form3').close();
        gradijentToast.show(`Zadatak ${chosenName()} je ucitan.`);
        $('objective').focus();
      }
    }
  });

  $('Form3Izvezi').addEventListener('click', async () => {
    if ($('Form3ComboBox1').selectedIndex < 0) return;
    const name = chosenName();
    const answer = await storageAnswer(storage.call({ op: 'load', name }));
    if (!answer.done) return;
    const fileName = storage.call({ op: 'fileName', name }).fileName;
    const bytes = storage.fileBytes(fileName);
    if (bytes) download(fileName, bytes, 'text/plain');
  });
  $('Form3Close').addEventListener('click', () => $('Form3').close());

  // ---- import, about -------------------------------------------------------------
  $('ImportFile').addEventListener('change', async () => {
    const input = $('ImportFile');
    const file = input.files[0];
    input.value = '';
    if (!file) return;
    const answer = await storageAnswer(await storage.importFile(file));
    if (answer.done && !answer.message) gradijentToast.show(answer.name ? `Zadatak ${answer.name} je uvezen.` : 'Zadatak je uvezen.');
  });

  $('Form4Ok').addEventListener('click', () => $('Form4').close());

  menuCommand('zadatakNovi', zadatakNovi);
  menuCommand('zadatakPozovi', () => openChooser('load'));
  menuCommand('zadatakSnimi', zadatakSnimi);
  menuCommand('zadatakPromijeni', () => openChooser('change'));
  menuCommand('zadatakObrisi', () => openChooser('delete'));
  menuCommand('zadatakUvezi', () => $('ImportFile').click());
  // A feature whose scripts cannot load (offline before the first visit cached them) says so.
  function withScripts(sources, command) {
    return () => loadScripts(sources).then(command, (error) => showError(error.message));
  }
  menuCommand('zadatakProvjeri', withScripts(['check.js'], () => self.gradijentCheck.open(windowTask(), showInfo)));
  menuCommand('zadatakVjezba', withScripts(['jspdf.umd.min.js', 'fflate.js', 'exercise_sheets.js', 'exercises.js'],
    () => self.gradijentExercises.open()));
  $('Izracunaj').addEventListener('click', izracunaj);
  $('Podijeli').addEventListener('click', () => gradijentShare.open(readTask(windowFields)));
  // Enter in a one-line field solves, as the form's default button would; in the
  // constraints' memo Enter starts a line, and Ctrl+Enter solves.
  for (const id of ['objective', 'x0', 'y0', 'accuracy', 'constant']) {
    $(id).addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.isComposing) {
        event.preventDefault();
        izracunaj();
      }
    });
  }
  $('constraints').addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      izracunaj();
    }
  });
  $('IzracunajButton').addEventListener('click', izracunaj);
  // A row of the study solves with its K, as "Izracunaj" does with the field.
  gradijentStudy.init({
    showInfo,
    solveWith(constant) {
      if (busy) return;
      $('constant').value = constant;
      izracunaj();
    },
  });
  $('OProgramu').addEventListener('click', () => {
    showModal($('Form4'));
    $('Form4Ok').focus();
  });

  // The plot follows the width of the page (a phone turned, a window resized).
  let resizeTimer = null;
  let lastWidth = window.innerWidth;
  window.addEventListener('resize', () => {
    if (window.innerWidth === lastWidth) return;
    lastWidth = window.innerWidth;
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(() => {
      if (lastHistory && !$('Grafik').hidden) gradijentPlotView.redraw();
      gradijentStudy.rerender();
    }, 150);
  });

  // The main window's show event.
  $('Label13').textContent = 'NAPOMENA: U gornjem prozoru su samo\nprve dvije i zadnja iteracija.';

  // A link that carries a task fills the fields; otherwise the last typed fields return.
  function taskFromLink() {
    const task = gradijentShare.taskOfLink(location.hash);
    if (!task) return false;
    writeTask(windowFields, task);
    gradijentFieldMemory.save();
    gradijentToast.show('Zadatak iz veze je upisan u polja.');
    return true;
  }

  // Ready once the stored tasks are mended, as a command may read them at once.
  Promise.all([gradijent.ready, storage.mended]).then(() => {
    if (!taskFromLink()) gradijentFieldMemory.restore();
    gradijentFieldMemory.watch();
    document.documentElement.dataset.ready = 'true';
  });
  window.addEventListener('hashchange', () => { if (gradijent.limits) taskFromLink(); });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }
})();
