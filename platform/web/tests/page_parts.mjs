// The page's pure parts, run in Node as the page's script runs them: the
// files evaluated in order in one context, and the names asked for taken
// from it. They read nothing of a browser. key_tables.js is the build's,
// made from platform/keys/: NORMALS_KEY_TABLES_JS names it.
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

const partPath = (file) => {
  if (file !== 'key_tables.js') return new URL(`../page/${file}`, import.meta.url);
  const made = process.env.NORMALS_KEY_TABLES_JS;
  if (!made) throw new Error('NORMALS_KEY_TABLES_JS is not set: run the test by ctest, or name the build\'s key_tables.js');
  return made;
};

export function loadParts(files, names) {
  const source = files.map((file) => readFileSync(partPath(file), 'utf8')).join('\n');
  return vm.runInNewContext(`'use strict';\n${source}\n;({ ${names.join(', ')} })`, {},
                            { filename: files.join('+') });
}
