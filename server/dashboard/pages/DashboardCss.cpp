#include "server/dashboard/pages/DashboardCss.h"

namespace server {

// Colours are the app's palette (ink, muted, backdrop, primary teal, success green, warning red),
// so a teacher's pages look like the students' screens. Type follows the app's scale, one step
// smaller for dense tables; every control is at least 44 px high.
const std::string_view DASHBOARD_CSS = R"css(
:root { --ink:#212629; --muted:#5c666f; --paper:#ffffff; --backdrop:#edf0f2; --field:#f2f5f7;
  --primary:#17758f; --primary-dark:#0f5a6e; --success:#178f21; --quiet:#dbe3e8; --warning:#b84033; }
* { box-sizing:border-box; }
body { margin:0; background:var(--backdrop); color:var(--ink); font:18px/1.5 "DejaVu Sans", system-ui, sans-serif; }
header.top { background:var(--primary); color:#fff; }
header.top .bar { max-width:1240px; margin:0 auto; padding:8px 24px; display:flex; align-items:center; gap:16px; min-height:64px; }
header.top .brand { font-size:22px; font-weight:700; color:#fff; text-decoration:none; margin-right:auto; }
header.top nav a { color:#fff; margin-right:16px; }
header.top .who { font-size:16px; }
main { max-width:1240px; margin:0 auto; padding:24px; overflow-wrap:break-word; }
h1 { font-size:40px; line-height:1.2; margin:8px 0 16px; }
h2 { font-size:28px; line-height:1.25; margin:32px 0 12px; }
h3 { font-size:20px; margin:16px 0 8px; }
p.lead { color:var(--muted); margin:0 0 24px; }
.card { background:var(--paper); border-radius:12px; padding:24px; margin:0 0 24px; box-shadow:0 1px 3px rgba(0,0,0,.08); }
.narrow { max-width:480px; margin:48px auto; }
.question { max-width:640px; margin:48px auto; }
label { display:block; font-weight:700; margin:16px 0 4px; }
input[type=text], input[type=password], input[type=search] { font:inherit; width:100%; min-height:44px; padding:8px 12px; border:2px solid var(--quiet);
  border-radius:8px; background:var(--field); color:var(--ink); }
label.find-student { max-width:24em; margin:0 0 16px; }
label.find-student input { font-weight:400; margin-top:4px; }
input:focus { outline:3px solid var(--primary); outline-offset:1px; }
select { font:inherit; min-height:44px; padding:8px 12px; border:2px solid var(--quiet); border-radius:8px; background:#fff; }
select:focus { outline:3px solid var(--primary); outline-offset:1px; }
table.admin button, table.admin .button { white-space:nowrap; }
button, .button { font:inherit; min-height:44px; padding:8px 20px; border-radius:8px; border:2px solid var(--primary);
  background:var(--paper); color:var(--primary); cursor:pointer; text-decoration:none; display:inline-flex; align-items:center; }
button.primary, .button.primary { background:var(--primary); color:#fff; }
button.primary:hover, .button.primary:hover { background:var(--primary-dark); }
button.danger { background:#b3261e; border-color:#b3261e; }
button.danger:hover { background:#8c1d18; }
header.top button { background:transparent; color:#fff; border-color:#fff; }
form.inline { display:inline-flex; gap:8px; align-items:center; margin:0; }
form.inline input[type=text] { width:14em; }
table.admin form.inline input[type=text] { width:10em; }
.row { display:flex; gap:16px; flex-wrap:wrap; align-items:flex-end; }
.row > div { flex:1 1 14em; }
.actions { margin-top:16px; display:flex; gap:8px; flex-wrap:wrap; }
table { border-collapse:collapse; width:100%; font-size:17px; }
th, td { text-align:left; padding:10px 12px; border-bottom:1px solid var(--quiet); vertical-align:middle; }
th { color:var(--muted); font-weight:700; }
td > a { display:inline-flex; align-items:center; min-height:44px; font-weight:700; }
td.number, th.number { text-align:right; font-variant-numeric:tabular-nums; }
.code { font-family:"DejaVu Sans Mono", monospace; font-size:20px; font-weight:700; letter-spacing:.08em; }
.join { display:flex; gap:24px; align-items:center; flex-wrap:wrap; margin:0 0 24px; }
.join .qr { width:176px; height:176px; flex:none; }
.join p { margin:0 0 8px; max-width:36em; }
.tag { display:inline-block; padding:2px 10px; border-radius:999px; font-size:15px; background:var(--quiet); }
.tag.open { background:#dff2e1; color:#0e5c15; }
.tag.closed { background:#f6e0dd; color:#7d2a21; }
.message { padding:12px 16px; border-radius:8px; margin:0 0 16px; border-left:6px solid var(--primary); background:#e3f1f4; }
.message.error { border-color:var(--warning); background:#f8e6e3; }
.charts { display:grid; grid-template-columns:repeat(auto-fill, minmax(min(100%, 540px), 1fr)); gap:24px; }
.scroll { overflow-x:auto; max-width:100%; }
details.figures { margin:8px 12px; }
details.figures summary { cursor:pointer; min-height:44px; display:flex; align-items:center; color:var(--primary); font-weight:700; }
details.figures table { font-size:15px; }
details.figures th, details.figures td { padding:6px 6px; }
details.figures td.number { white-space:nowrap; }
tr.middle th { color:var(--ink); }
p.comparison, p.groups { max-width:60em; }
.chart-card { min-width:0; margin:0; background:var(--paper); border-radius:12px; padding:12px; box-shadow:0 1px 3px rgba(0,0,0,.08); }
.chart-card svg { width:100%; height:auto; display:block; }
.chart-card figcaption { margin:8px 12px 4px; font-size:16px; color:var(--muted); }
code { overflow-wrap:anywhere; }
.downloads a { margin-right:8px; }
nav.jump { display:flex; gap:16px; flex-wrap:wrap; margin:0 0 8px; }
nav.jump a { min-height:44px; display:inline-flex; align-items:center; }
details.student { border-bottom:1px solid var(--quiet); }
details.student summary { cursor:pointer; min-height:48px; padding:10px 8px; display:flex; align-items:center; gap:8px; flex-wrap:wrap; }
details.student summary::before { content:"▸"; color:var(--primary); width:1em; }
details.student[open] summary::before { content:"▾"; }
details.student summary::-webkit-details-marker { display:none; }
details.student summary { list-style:none; }
details.student summary .meta { color:var(--muted); }
.nickname { overflow-wrap:anywhere; min-width:0; }
details.student table { margin:0 0 16px; }
.empty { color:var(--muted); font-style:italic; }
@media (max-width: 860px) {
  main { padding:16px; }
  .card { padding:16px; }
  .chart-card { padding:8px; }
  h2 { font-size:24px; }
  header.top .bar { flex-wrap:wrap; padding:8px 16px; }
  h1 { font-size:32px; }
  .charts { grid-template-columns:1fr; }
  table.stack, table.stack tbody { display:block; width:100%; }
  table.stack thead { display:none; }
  table.stack tr { display:block; padding:12px 0; border-bottom:1px solid var(--quiet); }
  table.stack td { display:block; border:none; padding:4px 0; }
  table.stack form.inline { display:flex; width:100%; }
  table.stack form.inline input[type=text] { flex:1; width:auto; min-width:0; }
}
)css";

}  // namespace server
