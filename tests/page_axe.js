// axe-core on pages in headless Chromium through puppeteer-core: each page at
// 1280x900 in light and in dark and at 390x844 as a phone, every <details>
// opened, as a reader who opens them would see it. Prints one line per page
// and setting with its violations; exits 1 when there is any.
//   node tests/page_axe.js AXE_MIN_JS CHROMIUM PAGE.html...
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

async function main() {
    const [axeJs, chromium, ...pages] = process.argv.slice(2);
    const axe = fs.readFileSync(axeJs, 'utf8');
    const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const navigateur = await puppeteer.launch({executablePath: chromium, headless: true, args});
    const reglages = [
        {nom: '1280x900 clair', largeur: 1280, hauteur: 900, sombre: false, mobile: false},
        {nom: '1280x900 sombre', largeur: 1280, hauteur: 900, sombre: true, mobile: false},
        {nom: '390x844 telephone', largeur: 390, hauteur: 844, sombre: false, mobile: true},
    ];
    let total = 0;
    for (const page of pages) {
        for (const r of reglages) {
            const onglet = await navigateur.newPage();
            await onglet.setViewport({width: r.largeur, height: r.hauteur, isMobile: r.mobile, hasTouch: r.mobile});
            await onglet.emulateMediaFeatures([{name: 'prefers-color-scheme', value: r.sombre ? 'dark' : 'light'}]);
            await onglet.goto('file://' + path.resolve(page), {waitUntil: 'load'});
            await onglet.evaluate(() => document.querySelectorAll('details').forEach(d => { d.open = true; }));
            await onglet.addScriptTag({content: axe});
            const violations = await onglet.evaluate(async () => {
                const r = await window.axe.run(document, {resultTypes: ['violations']});
                return r.violations.map(v => [v.id, v.impact, v.nodes.length,
                    v.nodes.slice(0, 2).map(n => n.target.join(' ') + ' ' + (n.failureSummary || '').split('\n')[1])]);
            });
            await onglet.close();
            const n = violations.reduce((s, v) => s + v[2], 0);
            total += n;
            console.log(`${path.basename(page)} ${r.nom}: ${n} violation(s)` +
                (n ? ' ' + JSON.stringify(violations) : ''));
        }
    }
    await navigateur.close();
    console.log(`axe-core: ${total} violation(s) on ${pages.length} page(s)`);
    process.exit(total ? 1 : 0);
}

main().catch(e => { console.error(e); process.exit(2); });
