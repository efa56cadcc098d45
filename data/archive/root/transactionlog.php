<?php
// The owner's transaction log: log-in, the recorded orders page by page, one order's details and
// every order as CSV.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';

// The log's scripts are published only with the log.
if (!wl_config('transaction_log')) {
    wl_fail(404);
}
require_once WL_DATAPRO . '/login.inc.php';
header('Cache-Control: no-store');
if (!wl_log_login()) {
    exit;
}
if (isset($_GET['csv'])) {
    require WL_DATAPRO . '/transactionlog.cvs.php';
} elseif (isset($_GET['order'])) {
    require WL_DATAPRO . '/transactionlogdetail.inc.php';
} else {
    require WL_DATAPRO . '/transactionlog.inc.php';
}
