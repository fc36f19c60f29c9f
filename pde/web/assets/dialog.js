// The print dialog page: renders the session's window records, turns each
// user action into the step a script would send, and shows what the
// dialog answers. Every text from a panel or the PPD goes in through
// textContent or a property, never as markup.
'use strict';
(() => {
  const token = new URLSearchParams(location.search).get('token') || '';
  const $ = (id) => document.getElementById(id);
  let panels = [];
  let shownTab = null;  // a panel kind, or 'printer' for the printer options
  let ended = false;
  let busy = Promise.resolve();

  async function post(path, body) {
    const r = await fetch(path, {
      method: 'POST',
      headers: {'Content-Type': 'application/json', 'X-KQ-Token': token},
      body: JSON.stringify(body || {}),
    });
    return r.json();
  }

  // Requests go one after another, in the order the user acted; the page
  // says how many are outstanding (data-pending), for tests and styles.
  let pending = 0;
  function queue(work) {
    document.body.dataset.pending = String(++pending);
    busy = busy.then(work).catch((e) => say('The dialog does not answer: ' + e, true))
      .finally(() => { document.body.dataset.pending = String(--pending); });
    return busy;
  }

  function make(tag, props, children) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(props || {})) {
      if (k === 'text') e.textContent = v;
      else if (k.startsWith('aria-') || k === 'role' || k === 'for') e.setAttribute(k, v);
      else e[k] = v;
    }
    for (const c of children || []) e.append(c);
    return e;
  }

  function say(text, refused) {
    const s = $('status');
    s.textContent = text;
    s.className = refused ? 'refused' : '';
  }

  // The target a step names: the widget tag, else the PPD keyword.
  const target = (c) => (c.tag ? c.tag : (c.ppd || null));
  // A control's title as shown: the string table's text, else its key.
  const titleOf = (c) => c.title || c.title_key;

  function step(s) { return queue(async () => { if (!ended) handle(await post('/api/step', {step: s})); }); }

  // ---- widget kinds: how each is built and what a change sends ----

  function listOptions(select, c) {
    select.replaceChildren();
    if (c.title_key !== undefined) select.append(make('option', {value: '', text: titleOf(c), selected: true}));
    const leaves = (items, group, prefix) => {
      for (const it of items) {
        if (it.hidden) continue;
        if (it.items) { leaves(it.items, group, prefix + it.title + ' › '); continue; }
        if (it.tag === undefined) continue;
        group.append(make('option', {value: 't:' + it.tag, text: prefix + it.title, disabled: !it.enabled}));
      }
    };
    c.items.forEach((it, i) => {
      if (it.hidden) return;
      if (it.items) {
        const g = make('optgroup', {label: it.title, disabled: !it.enabled});
        leaves(it.items, g, '');
        select.append(g);
      } else {
        select.append(make('option', {value: 'p:' + (i + 1), text: it.title, disabled: !it.enabled,
                                      selected: c.title_key === undefined && c.value === i + 1}));
      }
    });
  }

  const kinds = {
    list: {
      build(c, id) {
        const s = make('select', {id});
        listOptions(s, c);
        s.addEventListener('change', () => {
          const v = s.value;
          if (v.startsWith('p:')) step({set: target(c), value: Number(v.slice(2))});
          else if (v.startsWith('t:')) step({set: target(c), item: Number(v.slice(2))});
        });
        return s;
      },
    },
    checkbox: {
      build(c, id) {
        const e = make('input', {type: 'checkbox', id, checked: c.value === 1});
        e.addEventListener('change', () => step({set: target(c), value: e.checked ? 1 : 0}));
        return e;
      },
    },
    radio: {
      build(c, id) {
        const e = make('input', {type: 'radio', id, name: id, checked: c.value === 1});
        e.addEventListener('change', () => step({set: target(c), value: 1}));
        return e;
      },
    },
    stepper: {
      build(c, id) {
        const e = make('input', {type: 'number', id, min: c.min, max: c.max, step: 1, value: c.value});
        e.addEventListener('change', () => {
          const n = Number(e.value);
          if (Number.isInteger(n) && n >= c.min && n <= c.max) step({set: target(c), value: n});
          else { e.value = c.value; say('A whole number from ' + c.min + ' to ' + c.max, true); }
        });
        return e;
      },
    },
    slider: {
      build(c, id) {
        const e = make('input', {type: 'range', id, min: c.min, max: c.max, step: 1, value: c.value});
        e.addEventListener('change', () => step({set: target(c), value: Number(e.value)}));
        return e;
      },
    },
    text: {
      build(c, id) {
        // A masked field (a password) gets its text only into a password input.
        const e = make('input', {type: c.masked ? 'password' : 'text', id, value: c.value,
                                 autocomplete: c.masked ? 'new-password' : 'off'});
        e.addEventListener('change', () => step({set: target(c), value: e.value}));
        return e;
      },
    },
    static: { build: (c, id) => make('span', {id, text: c.value || ''}), wide: true },
    button: {
      build(c, id) {
        const e = make('button', {type: 'button', id, text: titleOf(c) || c.role || 'Button ' + c.tag});
        e.addEventListener('click', () => step({press: target(c)}));
        return e;
      },
      wide: true,
    },
    group: { build: (c, id) => make('div', {id, className: 'group', role: 'heading', 'aria-level': '3', text: titleOf(c) || ''}), wide: true },
    table: {
      build(c, id) {
        const t = make('table', {id});
        t.append(make('caption', {text: titleOf(c) || 'Table'}));
        const heads = c.columns.map((k, i) => make('th', {text: c.column_titles[i] || k}));
        t.append(make('tr', {}, [make('th', {text: 'Selected'}), ...heads]));
        const selected = new Set(c.value);
        const boxes = c.rows.map((cells, i) => {
          const box = make('input', {type: 'checkbox', checked: selected.has(i + 1), disabled: !c.enabled,
                                     'aria-label': 'Select row ' + (i + 1)});
          const tr = make('tr', {title: c.tooltips[i] || ''}, [make('td', {}, [box]), ...cells.map((x) => make('td', {text: x}))]);
          tr.addEventListener('dblclick', () => step({activate: target(c)}));
          t.append(tr);
          return box;
        });
        for (const box of boxes) {
          box.addEventListener('change', () => step({set: target(c), value: boxes.flatMap((b, i) => (b.checked ? [i + 1] : []))}));
        }
        const open = make('button', {type: 'button', text: 'Open selected rows', disabled: !c.enabled});
        open.addEventListener('click', () => step({activate: target(c)}));
        return make('div', {}, [t, open]);
      },
      wide: true,
    },
    color: {
      build(c, id) {
        const hex = '#' + c.value.map((x) => Math.round(x * 255).toString(16).padStart(2, '0')).join('');
        const e = make('input', {type: 'color', id, value: hex});
        e.addEventListener('change', () => {
          const v = e.value;
          step({set: target(c), value: [1, 3, 5].map((i) => parseInt(v.slice(i, i + 2), 16) / 255)});
        });
        return e;
      },
    },
    time: {
      build(c, id) {
        const e = make('input', {type: 'time', id, value: c.value});
        e.addEventListener('change', () => { if (e.value) step({set: target(c), value: e.value.slice(0, 5)}); });
        return e;
      },
    },
    view: {
      build(c, id) {
        const img = make('img', {id, className: 'view', alt: titleOf(c) || 'Preview'});
        queue(async () => {
          const r = await post('/api/picture', {target: target(c)});
          if (r.png) img.src = 'data:image/png;base64,' + r.png;
        });
        return img;
      },
      wide: true,
    },
  };

  // ---- panes: a window record rendered row by row, rows replaced only
  // when their control changed ----

  const panes = {};
  function pane(id) { return panes[id] || (panes[id] = {id, window: undefined, keys: [], rows: []}); }

  function buildRow(p, c, i, labels) {
    const id = p.id + '-c' + i;
    const kind = kinds[c.kind];
    if (!kind) return make('div', {className: 'row', hidden: true});
    const control = kind.build(c, id);
    if (c.tag === 0 && !c.ppd && c.kind !== 'static' && c.kind !== 'group') control.disabled = true;
    if (!c.enabled && 'disabled' in control) control.disabled = true;
    if (c.focused) control.dataset.focused = '1';
    if (c.tag) control.dataset.tag = String(c.tag);
    if (c.ppd) control.dataset.ppd = c.ppd;
    if (c.role) control.dataset.role = c.role;
    let row;
    if (kind.wide) {
      row = make('div', {className: 'row wide'}, [control]);
    } else {
      const text = labels.text[i] || titleOf(c) || c.ppd || 'Control ' + c.tag;
      row = make('div', {className: 'row'}, [make('label', {for: id, text}), control]);
    }
    row.hidden = c.hidden || labels.used.has(i);
    return row;
  }

  // Each control's label: the text of the label that titles its PPD option,
  // else a static text ending in ":" just before it; such labels are not
  // shown a second time.
  function labelsOf(controls) {
    const labels = {text: [], used: new Set()};
    const titles = {};
    controls.forEach((c, i) => { if (c.title_for !== undefined) titles[c.title_for] = i; });
    controls.forEach((c, i) => {
      const kind = kinds[c.kind];
      if (!kind || kind.wide) return;
      let from = c.ppd !== undefined ? titles[c.ppd] : undefined;
      const before = controls[i - 1];
      if (from === undefined && !titleOf(c) && before && before.kind === 'static' && before.title_for === undefined &&
          !before.hidden && typeof before.value === 'string' && before.value.trim().endsWith(':')) {
        from = i - 1;
      }
      if (from === undefined) return;
      labels.text[i] = controls[from].value;
      labels.used.add(from);
    });
    return labels;
  }

  function render(p, record, container) {
    const controls = record.controls;
    const labels = labelsOf(controls);
    const keys = controls.map((c) => JSON.stringify(c));
    const rebuild = p.window !== record.window || p.keys.length !== keys.length;
    if (rebuild) {
      p.rows = controls.map((c, i) => buildRow(p, c, i, labels));
      container.replaceChildren(...p.rows);
    } else {
      keys.forEach((k, i) => {
        if (k === p.keys[i]) return;
        const focusedId = p.rows[i].contains(document.activeElement) ? document.activeElement.id : '';
        const row = buildRow(p, controls[i], i, labels);
        p.rows[i].replaceWith(row);
        p.rows[i] = row;
        if (focusedId && $(focusedId)) $(focusedId).focus();
      });
    }
    p.window = record.window;
    p.keys = keys;
  }

  // ---- replies ----

  function report(events) {
    for (const e of events || []) {
      if (e.print) say('Not printed: a panel refused (' + e.print.refused_by + ')', true);
      else if (e.save) say('A panel could not save its values (' + e.save.refused_by + ')', true);
      else if (e.ppd_refused) say('The printer refused ' + e.ppd_refused.keyword + ' ' + e.ppd_refused.choice + ': it conflicts', true);
      else if (e.refused) say('That text is not accepted here', true);
      else if (e.beep) say('Not possible here', true);
    }
  }

  function close(id) { if ($(id).open) $(id).close(); }

  function handle(r) {
    if (r.refused) say(r.refused, true);
    report(r.events);
    if (r.state === 'ready') {
      close('alert-dialog');
      close('file-dialog');
      if (r.depth > 0) {
        $('window-title').textContent = r.window.title || r.window.window || '';
        render(pane('window'), r.window, $('window-pane'));
        if (!$('window-dialog').open) $('window-dialog').showModal();
      } else {
        close('window-dialog');
        pane('window').window = undefined;
        if (r.window && shownTab !== 'printer') render(pane('main'), r.window, $('pane'));
      }
    } else if (r.state === 'alert') {
      showAlert(r.alert);
    } else if (r.state === 'file') {
      $('file-types').textContent = r.file.types.length ? 'Types: ' + r.file.types.join(', ') : '';
      $('file-path').value = r.file.directory ? r.file.directory + '/' : '';
      if (!$('file-dialog').open) $('file-dialog').showModal();
    } else if (r.state === 'ended') {
      finish(r);
    }
  }

  function showAlert(a) {
    $('alert-message').textContent = a.message;
    $('alert-informative').textContent = a.informative;
    const buttons = (a.buttons.length ? a.buttons : ['OK']).map((b, i) => {
      const e = make('button', {type: 'button', text: b});
      e.addEventListener('click', () => step({answer: i + 1}));
      return e;
    });
    $('alert-buttons').replaceChildren(...buttons);
    if (!$('alert-dialog').open) $('alert-dialog').showModal();
    buttons[0].focus();
  }

  function finish(r) {
    ended = true;
    for (const d of ['alert-dialog', 'file-dialog', 'window-dialog']) close(d);
    for (const e of document.querySelectorAll('button, input, select')) e.disabled = true;
    if (!r.printed) { say('Cancelled: nothing was printed.'); return; }
    $('options-line').textContent = r.options;
    $('options-line').hidden = false;
    if (r.job) say('Printed: job ' + r.job + ' on ' + r.queue + '.');
    else say('Not sent: ' + r.job_error, true);
  }

  // ---- tabs ----

  function selectTab(kind) {
    shownTab = kind;
    for (const t of $('tabs').children) t.setAttribute('aria-selected', String(t.dataset.kind === kind));
    const tab = [...$('tabs').children].find((t) => t.dataset.kind === kind);
    $('pane').setAttribute('aria-labelledby', tab ? tab.id : '');
    if (kind === 'printer') {
      pane('main').window = undefined;
      queue(showPrinterOptions);
    } else {
      step({open: kind});
    }
  }

  async function showPrinterOptions() {
    const r = await post('/api/printer-options', {});
    if (!r.options) { say(r.refused || 'No printer options now', true); return; }
    const rows = r.options.map((o, i) => {
      const id = 'ppd-' + i;
      const s = make('select', {id});
      for (const c of o.choices) s.append(make('option', {value: c.choice, text: c.text, selected: c.choice === o.marked}));
      s.addEventListener('change', () => { step({ppd: {[o.keyword]: s.value}}).then(() => queue(showPrinterOptions)); });
      const label = make('label', {for: id, text: o.text});
      const row = make('div', {className: 'row'}, [label, s]);
      if (o.conflicted) { row.classList.add('conflict'); label.textContent = o.text + ' (conflicts)'; }
      return row;
    });
    if (shownTab === 'printer') $('pane').replaceChildren(...(rows.length ? rows : [make('p', {text: 'No other printer options.'})]));
  }

  function addTab(kind, name) {
    const t = make('button', {type: 'button', role: 'tab', id: 'tab-' + $('tabs').children.length, text: name});
    t.dataset.kind = kind;
    t.setAttribute('aria-selected', 'false');
    t.addEventListener('click', () => selectTab(kind));
    $('tabs').append(t);
  }

  // ---- start ----

  async function start() {
    const s = await post('/api/start', {});
    if (!s.panels) { say('This page is no longer valid.', true); return; }
    panels = s.panels;
    const files = s.files.length ? s.files.join(', ') : 'no file';
    $('job').textContent = s.queue ? files + ' on ' + s.queue : files + ' (no queue: Print only makes the options line)';
    if (!s.queue) $('save-defaults').disabled = true;
    for (const p of panels) addTab(p.kind, p.name);
    addTab('printer', 'Printer options');
    handle(s.reply);
    selectTab(panels.length ? panels[0].kind : 'printer');
  }

  $('print').addEventListener('click', () => step({print: true}));
  $('cancel').addEventListener('click', () => step({cancel: true}));
  $('show-options').addEventListener('click', () => queue(async () => {
    const r = await post('/api/options', {});
    handle(r);
    if (r.options === undefined) return;
    $('options-line').textContent = r.options;
    $('options-line').hidden = false;
  }));
  $('save-defaults').addEventListener('click', () => queue(async () => {
    const r = await post('/api/defaults', {});
    handle(r);
    if (r.defaults_error) say('Not saved: ' + r.defaults_error, true);
    else if (r.saved) say('Saved as your defaults for ' + r.queue + ' (' + r.saved.length + ' options).');
  }));
  $('file-choose').addEventListener('click', () => step({file: $('file-path').value}));
  $('file-cancel').addEventListener('click', () => step({file: null}));
  // Escape in a window presses its Cancel button; alerts and sheets need an answer.
  $('window-dialog').addEventListener('cancel', (e) => {
    e.preventDefault();
    const rec = pane('window');
    const i = rec.keys.findIndex((k) => JSON.parse(k).role === 'Cancel');
    if (i >= 0) step({press: target(JSON.parse(rec.keys[i]))});
  });
  $('alert-dialog').addEventListener('cancel', (e) => e.preventDefault());
  $('file-dialog').addEventListener('cancel', (e) => { e.preventDefault(); step({file: null}); });
  window.addEventListener('pagehide', () => {
    if (!ended) fetch('/api/close', {method: 'POST', keepalive: true,
      headers: {'Content-Type': 'application/json', 'X-KQ-Token': token}, body: '{}'});
  });
  queue(start);
})();
