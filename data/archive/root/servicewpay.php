<?php
// WorldPay's payment response.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkout.inc.php';
wl_gateway_require('wpay');
require_once wl_result_script(WL_DATAPRO, 'resultwpay.inc.php');

wl_wpay_notification();
