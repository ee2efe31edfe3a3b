// The page's pure parts, run in Node as the page's script runs them: the
// files evaluated in order in one context, and the names asked for taken
// from it. They read nothing of a browser.
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

export function loadParts(files, names) {
  const source = files.map((file) => readFileSync(new URL(`../page/${file}`, import.meta.url), 'utf8'))
    .join('\n');
  return vm.runInNewContext(`'use strict';\n${source}\n;({ ${names.join(', ')} })`, {},
                            { filename: files.join('+') });
}
