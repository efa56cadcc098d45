<?php defined('WL_STORE') or exit;
// Where each gateway takes its payment forms and answers the store's checks: the live address and
// the one used while the gateway's test flag is set.
return array(
    '2co' => array('live' => 'https://www.2checkout.com/checkout/purchase',
                   'test' => 'https://sandbox.2checkout.com/checkout/purchase'),
    'wpay' => array('live' => 'https://secure.worldpay.com/wcc/purchase',
                    'test' => 'https://secure-test.worldpay.com/wcc/purchase'),
    'authnet' => array('live' => 'https://secure.authorize.net/gateway/transact.dll',
                       'test' => 'https://test.authorize.net/gateway/transact.dll'),
    'ppwps' => array('live' => 'https://www.paypal.com/cgi-bin/webscr',
                     'test' => 'https://www.sandbox.paypal.com/cgi-bin/webscr',
                     'validate' => 'https://ipnpb.paypal.com/cgi-bin/webscr'),
);
