<?php
// Where the store's parts lie. Only the root scripts include this file, and only they may include
// the files under vtdata, which answer an empty page when requested directly.
define('WL_STORE', true);
define('WL_MODE', 'hosted');
define('WL_ROOT', __DIR__);
define('WL_VTDATA', __DIR__ . '/vtdata');
define('WL_PHP', WL_VTDATA . '/php');
define('WL_DATA', WL_VTDATA . '/data');
define('WL_DATAPRO', WL_VTDATA . '/datapro');
define('WL_BACKEND', WL_VTDATA . '/phphosted/backend.inc.php');
// Hours a checkout waits for its payment before the store forgets it.
define('WL_PENDING_HOURS', 48);
