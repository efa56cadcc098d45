<?php
// Where the store's parts lie. Only the root scripts include this file, and only they may include
// the files under vtdata, which answer an empty page when requested directly.
define('WL_STORE', true);
define('WL_MODE', 'pro');
define('WL_ROOT', __DIR__);
define('WL_VTDATA', __DIR__ . '/vtdata');
define('WL_PHP', WL_VTDATA . '/php');
define('WL_DATA', WL_VTDATA . '/data');
define('WL_DATAPRO', WL_VTDATA . '/datapro');
define('WL_BACKEND', WL_VTDATA . '/phppro/backend.inc.php');
// Hours a checkout waits for its payment; a payment that comes later is recorded marked late.
define('WL_PENDING_HOURS', 48);
// Days the store keeps a checkout that was never paid, for a payment that comes that late.
define('WL_PENDING_KEEP_DAYS', 30);
// Minutes a checkout holds the units of its order from other shoppers, unless its payment is on its way.
define('WL_HOLD_MINUTES', 30);
// Units that the checkouts of one client address hold at once. Checkouts beyond them still start,
// holding nothing, so an office whose shoppers share one address still buys.
define('WL_CLIENT_HOLD_UNITS', 20);
// Checkouts that one client address starts in an hour.
define('WL_CLIENT_CHECKOUTS', 60);
