// Runs axe-core over the page it is injected into and writes the violations into the document,
// where Chromium's --dump-dom shows them: one line per rule, "impact rule-id count".
window.addEventListener('load', function () {
  axe.run(document, { resultTypes: ['violations'] }).then(function (results) {
    var lines = results.violations.map(function (v) {
      return (v.impact || 'none') + ' ' + v.id + ' ' + v.nodes.length;
    });
    var out = document.createElement('pre');
    out.id = 'wl-axe';
    out.textContent = 'axe-done\n' + lines.join('\n');
    document.body.appendChild(out);
  });
});
