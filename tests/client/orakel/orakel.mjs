// Test only. Runs the backend kind's official JavaScript clients against a local recorder on
// 127.0.0.1 for the same calls that test_client makes, and writes what they sent as the golden
// file tests/daten/client/orakel.json. Run by hand: `npm ci && node orakel.mjs`.
import { createClient } from '@supabase/supabase-js';
import WebSocket, { WebSocketServer } from 'ws';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const hier = path.dirname(fileURLToPath(import.meta.url));
const ziel = path.resolve(hier, '../../daten/client/orakel.json');

const SCHLUESSEL = 'pk-orakel-schluessel';
const b64 = (o) => Buffer.from(JSON.stringify(o)).toString('base64url');
const TOKEN = `${b64({ alg: 'HS256', typ: 'JWT' })}.${b64({ sub: '5b1f3c2e-8a4d-4e6f-9c1b-2d3e4f5a6b7c', aal: 'aal1', exp: 4102444800 })}.c2lnbmF0dXI`;
const NUTZER = { id: '5b1f3c2e-8a4d-4e6f-9c1b-2d3e4f5a6b7c', email: 'makler@example.de', factors: [], aud: 'authenticated' };
const SITZUNG = { access_token: TOKEN, token_type: 'bearer', expires_in: 3600, expires_at: 4102444800, refresh_token: 'erneuerung-1', user: NUTZER };

// Headers that matter for the comparison (the rest are transport details of each runtime).
const WICHTIG = ['apikey', 'authorization', 'content-type', 'prefer', 'accept', 'x-app-version', 'x-client-platform', 'x-upsert',
    'cache-control', 'x-organization-id', 'x-supabase-api-version'];

let aktuell = null;  // name of the running case
const anfragen = [];

function antwort(req, url) {
    const p = url.pathname;
    if (p.startsWith('/auth/v1/token') || p === '/auth/v1/verify' || p.endsWith('/verify')) return [200, SITZUNG];
    if (p === '/auth/v1/user') return [200, NUTZER];
    if (p === '/auth/v1/logout') return [204, null];
    if (p === '/auth/v1/factors') return [200, { id: 'f3', type: 'totp', friendly_name: 'Laptop', totp: { qr_code: '<svg/>', secret: 'ABC', uri: 'otpauth://totp/x' } }];
    if (p.endsWith('/challenge')) return [200, { id: 'ch1', type: 'totp', expires_at: 4102444800 }];
    if (p.startsWith('/auth/v1/factors/')) return [200, { id: 'f2' }];
    if (p.startsWith('/rest/v1/')) return [200, (req.headers.accept || '').includes('object') ? {} : []];
    if (p.startsWith('/functions/v1/')) return [200, { ok: true }];
    if (p.startsWith('/storage/v1/object/sign/')) return [200, { signedURL: '/object/sign/objekt-privat/o/1.jpg?token=t' }];
    if (p.startsWith('/storage/v1/object/') && req.method === 'DELETE') return [200, []];
    if (p.startsWith('/storage/v1/object/')) return [200, { Key: 'expose-uploads/org/1.jpg', Id: '1' }];
    return [404, { message: 'unbekannt' }];
}

const server = http.createServer((req, res) => {
    const teile = [];
    req.on('data', (d) => teile.push(d));
    req.on('end', () => {
        const url = new URL(req.url, 'http://127.0.0.1');
        const koerper = Buffer.concat(teile);
        const kopf = {};
        for (const k of WICHTIG) if (req.headers[k] !== undefined) kopf[k] = req.headers[k];
        let json;
        try { json = koerper.length ? JSON.parse(koerper.toString('utf8')) : undefined; } catch { json = undefined; }
        anfragen.push({
            fall: aktuell, methode: req.method, pfad: decodeURIComponent(url.pathname),
            query: [...url.searchParams.entries()], kopf,
            ...(json !== undefined ? { json } : koerper.length ? { roh: koerper.toString('latin1') } : {}),
        });
        const [status, inhalt] = antwort(req, url);
        res.writeHead(status, { 'Content-Type': 'application/json' });
        res.end(inhalt === null ? '' : JSON.stringify(inhalt));
    });
});

const rahmen = [];
const wss = new WebSocketServer({ noServer: true });
server.on('upgrade', (req, socket, head) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    rahmen.push({ fall: aktuell, verbindung: { pfad: url.pathname, query: [...url.searchParams.entries()] } });
    wss.handleUpgrade(req, socket, head, (ws) => {
        ws.on('message', (daten) => {
            const [joinRef, ref, thema, ereignis, nutzlast] = JSON.parse(daten.toString());
            rahmen.push({ fall: aktuell, rahmen: [joinRef, ref, thema, ereignis, nutzlast] });
            if (ereignis === 'phx_join') {
                const abos = (nutzlast.config.postgres_changes || []).map((b, i) => ({ ...b, id: 1000 + i }));
                ws.send(JSON.stringify([joinRef, ref, thema, 'phx_reply', { status: 'ok', response: { postgres_changes: abos } }]));
            } else if (ereignis === 'phx_leave' || ereignis === 'heartbeat') {
                ws.send(JSON.stringify([joinRef, ref, thema, 'phx_reply', { status: 'ok', response: {} }]));
            }
        });
    });
});

await new Promise((r) => server.listen(0, '127.0.0.1', r));
const adresse = `http://127.0.0.1:${server.address().port}`;

const ablage = new Map();
const speicher = { getItem: (k) => ablage.get(k) ?? null, setItem: (k, v) => { ablage.set(k, v); }, removeItem: (k) => { ablage.delete(k); } };
const client = createClient(adresse, SCHLUESSEL, {
    global: { headers: { 'x-app-version': '1.4.0', 'x-client-platform': 'macos' } },
    realtime: { transport: WebSocket, heartbeatIntervalMs: 200 },
    auth: { storage: speicher, storageKey: 'de.rivur.test.auth', flowType: 'pkce', autoRefreshToken: false, persistSession: true, detectSessionInUrl: false },
});

async function fall(name, f) {
    aktuell = name;
    const r = await f();
    if (r && r.error) throw new Error(`${name}: ${r.error.message}`);
    await new Promise((res) => setTimeout(res, 20));
}

const zeile = { title: 'Altbau', price: 420000 };
await fall('anmelden', () => client.auth.signInWithPassword({ email: 'makler@example.de', password: 'geheim & sicher' }));
await fall('auswahl', () => client.from('appointments').select('id, title, listing:listings(title)')
    .eq('organization_id', 'ABC').neq('status', 'cancelled').gt('a', '1').gte('starts_at', '2026-03-02T00:00:00Z')
    .lt('b', '2').lte('ends_at', '2026-03-09T00:00:00Z').is('deleted_at', null).in('kind', ['viewing', 'call'])
    .order('starts_at').order('title', { ascending: false, nullsFirst: true }).order('id', { ascending: true, nullsFirst: false })
    .range(20, 39));
await fall('einzeln', () => client.from('listings').select('*').eq('id', 'X').limit(1).single());
await fall('einfuegenDarstellung', () => client.from('listings').insert(zeile).select('id').single());
await fall('einfuegenStapel', () => client.from('tags').insert([{ a: 1, b: 2 }, { b: 3, c: null }]));
await fall('aendern', () => client.from('notifications').update({ read: true }).eq('id', 'N1'));
await fall('loeschen', () => client.from('appointments').delete().eq('id', 'A1').select('id'));
await fall('upsert', () => client.from('user_settings').upsert(zeile, { onConflict: 'user_id,key' }));
await fall('rpc', () => client.rpc('geraet_melden', { _token: 't', _plattform: 'linux' }));
await fall('muster', () => client.from('contacts').select('id').like('name', '%Müller%').ilike('email', '%@example.de'));
await fall('oderNicht', () => client.from('listings').select('id').or('status.eq.aktiv,title.ilike.*villa*')
    .not('deleted_at', 'is', null).not('kind', 'eq', 'miete'));
await fall('enthaelt', () => client.from('listings').select('id').contains('tags', ['garten', 'see']).contains('meta', { etage: 2 }));
await fall('anzahl', () => client.from('contacts').select('id', { count: 'exact' }).eq('archived', false));
await fall('hoechstensEinzeln', () => client.from('listings').select('*').eq('id', 'X').maybeSingle());
await fall('upsertIgnorieren', () => client.from('tags').upsert(zeile, { onConflict: 'name', ignoreDuplicates: true }));
await fall('funktionGet', () => client.functions.invoke('listings?page=2&q=a%26b%3Dc', { method: 'GET', headers: { 'x-organization-id': 'org-1' } }));
await fall('funktionPatch', () => client.functions.invoke('listings', { method: 'PATCH', body: { title: 'Neu' } }));
await fall('funktionMehrteilig', () => client.functions.invoke('photo-studio', {
    method: 'POST', headers: { 'Content-Type': 'multipart/form-data; boundary=grenze' },
    body: new Blob([Buffer.from('--grenze\r\nContent-Disposition: form-data; name="file"; filename="a.jpg"\r\nContent-Type: image/jpeg\r\n\r\n\xff\xd8\xff\x00\x01\r\n--grenze--\r\n', 'latin1')]),
}));
await fall('hochladen', () => client.storage.from('expose-uploads').upload('org/1.jpg', new Uint8Array([0xff, 0xd8, 0xff]),
    { contentType: 'image/jpeg', cacheControl: '3600', upsert: true }));
await fall('entfernen', () => client.storage.from('expose-uploads').remove(['a/1.jpg', 'a/2.jpg']));
await fall('signieren', () => client.storage.from('objekt-privat').createSignedUrl('o/1.jpg', 21600));
await fall('nutzer', () => client.auth.getUser());
await fall('nutzerAendern', () => client.auth.updateUser({ password: 'neu-geheim', data: { name: 'Anna' } }));
await fall('totpEinrichten', () => client.auth.mfa.enroll({ factorType: 'totp', friendlyName: 'Laptop', issuer: 'Rivur' }));
await fall('herausfordern', () => client.auth.mfa.challenge({ factorId: 'f1' }));
await fall('bestaetigen', () => client.auth.mfa.verify({ factorId: 'f1', challengeId: 'ch1', code: '123456' }));
await fall('faktorEntfernen', () => client.auth.mfa.unenroll({ factorId: 'f2' }));
await fall('erneuern', () => client.auth.refreshSession());
ablage.set('de.rivur.test.auth-code-verifier', JSON.stringify('pruefwert-1'));
await fall('codeEinloesen', () => client.auth.exchangeCodeForSession('c0de'));
await fall('tokenHash', () => client.auth.verifyOtp({ token_hash: 'h+sh/1', type: 'recovery' }));

// Realtime: join with a postgres_changes listener, a new token, leave.
aktuell = 'echtzeit';
const kanal = client.channel('appointments-abc-12345678');
kanal.on('postgres_changes', { event: '*', schema: 'public', table: 'appointments', filter: 'organization_id=eq.abc' }, () => {});
await new Promise((r) => kanal.subscribe((status) => { if (status === 'SUBSCRIBED') r(); }));
await new Promise((res) => setTimeout(res, 300));  // one heartbeat (200 ms here, 25 s in the app)
await client.realtime.setAuth('token-2');
await new Promise((res) => setTimeout(res, 50));
await client.removeChannel(kanal);
await new Promise((res) => setTimeout(res, 50));
client.realtime.disconnect();

await fall('abmelden', () => client.auth.signOut({ scope: 'local' }));

// Deliberate differences of our client; test_client allows exactly these.
const abweichungen = {
    einfuegenStapel: 'Wir senden "Prefer: return=minimal" ausdrücklich; der Server nimmt es ohnehin als Vorgabe.',
    aendern: 'Wir senden "Prefer: return=minimal" ausdrücklich.',
    upsert: 'Wir senden "Prefer: resolution=merge-duplicates,return=minimal" (return=minimal ausdrücklich).',
    upsertIgnorieren: 'Wir senden "Prefer: resolution=ignore-duplicates,return=minimal" (return=minimal ausdrücklich).',
    hoechstensEinzeln: 'Wie die offizielle Bibliothek: beim Lesen kommt eine Liste, null, ein Objekt oder PGRST116 entscheiden wir selbst.',
    oderNicht: 'Werte in or=(…) setzen wir in Anführungszeichen, sobald sie , . : ( ) " \\ oder Leerraum enthalten; die offizielle Bibliothek übernimmt den Text, wie er ist (in diesem Fall kein Unterschied).',
    loeschen: 'Ohne Körper senden wir keinen Content-Type.',
    faktorEntfernen: 'Ohne Körper senden wir keinen Content-Type.',
    nutzerAendern: 'code_challenge und code_challenge_method (beide null) lassen wir weg; sie gelten nur für eine E-Mail-Änderung im PKCE-Ablauf.',
    herausfordern: 'Der Körper ist {} statt {"factorId":…}: die Faktor-Kennung steht schon im Pfad.',
    funktionGet: 'Die offizielle Bibliothek hängt die Query an den Namen; wir übergeben sie als Query-Einträge, gesendet wird dasselbe.',
    auswahl: 'Werte in in.(…) setzen wir in Anführungszeichen, sobald sie , ( ) " \\ oder Leerraum enthalten, und maskieren " und \\; die offizielle Bibliothek maskiert nicht (in diesem Fall kein Unterschied).',
    echtzeitHerzschlag: 'Der Herzschlag kommt hier nach 200 ms statt 25 s; der Rahmen ist derselbe.',
    echtzeit: 'Ohne Sitzung senden wir beim Beitritt den Schlüssel als access_token (hier mit Sitzung: kein Unterschied).',
    alle: 'Accept "*/*" senden wir nicht (Qt lässt ihn weg).',
};
fs.mkdirSync(path.dirname(ziel), { recursive: true });
fs.writeFileSync(ziel, JSON.stringify({ schluessel: SCHLUESSEL, zugangsToken: TOKEN, abweichungen, anfragen, rahmen }, null, 1) + '\n');
server.close();
console.log(`${anfragen.length} Anfragen und ${rahmen.length} Rahmen nach ${ziel}`);
process.exit(0);
