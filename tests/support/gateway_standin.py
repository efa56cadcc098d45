#!/usr/bin/env python3
"""A payment gateway for tests of the PHP store (standard library only, 127.0.0.1).

It takes a store's payment form as the real gateways do, signs the way each of them signs, sends the
store its notification and returns the shopper. Configuration: a JSON file (--config, read on every request) with the
store's address and, per gateway, the credentials the store was published with:
  {"store": "http://127.0.0.1:8080/",
   "2co": {"sid": "...", "secret": "..."}, "wpay": {"instId": "...", "password": "..."},
   "authnet": {"login": "...", "key": "..."}, "ppwps": {"business": "..."},
   "ppec": {"user": "...", "password": "...", "signature": "..."}, "gc": {"merchant": "...", "key": "..."}}

Routes:
  POST /pay/<gateway>[/<merchant>][?tamper=<how>]  the payment form; <how>: signature (signs with a wrong
                             secret; Express Checkout returns the shopper with a token the store did not
                             get), amount, currency or order (changes that field and signs it correctly),
                             pending (Express Checkout only: the payment is held back, its notification
                             waits for a replay), early (Express Checkout only: as pending, but PayPal
                             notifies the store of the completed payment before it answers), lost
                             (Express Checkout only: PayPal takes the payment, but its answer to the
                             store is lost; the notification waits for a replay)
  POST /replay/<gateway>     sends the last notification of that gateway again (Express Checkout's
                             notification is sent only so: the store is busy with the shopper then)
  POST /notify/<gateway>?to=<script>[&ours=1]
                             sends the posted fields to the store's script as that gateway's notification
                             (PayPal: of a payment that another account received, which its check verifies;
                             with ours=1, of a completed Express Checkout payment to the shop's account,
                             which its API then knows)
  POST /ppwps/validate       PayPal's notification check: "VERIFIED" for a message sent from here
  POST /ppec/nvp             PayPal's Express Checkout API: SetExpressCheckout, GetExpressCheckoutDetails,
                             DoExpressCheckoutPayment, GetTransactionDetails with the configured API
                             credentials
  POST /reset                forgets every payment and notification, and empties the two records below
                             (one stand-in serving one test after another)
Every form is appended to forms.jsonl and every notification, with the store's answer, to
notifications.jsonl in the folder of --log.
"""
import argparse
import base64
import hashlib
import hmac
import http.server
import json
import os
import secrets
import sys
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ElementTree

import http_server  # beside this script
from test_time import scaled  # beside this script


def md5_upper(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest().upper()


def tamper_fields(fields, how, amount_key, currency_key, order_key):
    if how == "amount":
        fields[amount_key] = "%.2f" % (float(fields[amount_key]) - 1)
    elif how == "currency":
        fields[currency_key] = "XTS" if fields.get(currency_key) != "XTS" else "XXX"
    elif how == "order":
        fields[order_key] = fields[order_key] + "0"


def two_checkout(form, conf, how):
    sale = str(secrets.randbelow(10**9))
    secret = conf["secret"] if how != "signature" else "not-" + conf["secret"]
    back = {"sid": form["sid"], "order_number": sale, "total": form["total"],
            "merchant_order_id": form["merchant_order_id"], "currency_code": form.get("currency_code", ""),
            "credit_card_processed": "Y"}
    tamper_fields(back, how, "total", "currency_code", "merchant_order_id")
    back["key"] = md5_upper(secret + back["sid"] + sale + back["total"])
    note = {"message_type": "ORDER_CREATED", "sale_id": sale, "vendor_id": form["sid"], "invoice_id": sale + "1",
            "vendor_order_id": form["merchant_order_id"], "invoice_list_amount": form["total"],
            "list_currency": form.get("currency_code", "")}
    tamper_fields(note, how, "invoice_list_amount", "list_currency", "vendor_order_id")
    note["md5_hash"] = md5_upper(note["sale_id"] + note["vendor_id"] + note["invoice_id"] + secret)
    return [("service2co.php", note)], ("get", form["x_receipt_link_url"], back)


def worldpay(form, conf, how):
    note = {"instId": form["instId"], "cartId": form["cartId"], "amount": form["amount"],
            "currency": form["currency"], "transStatus": "Y", "transId": str(secrets.randbelow(10**9)),
            "callbackPW": conf["password"] if how != "signature" else "wrong"}
    tamper_fields(note, how, "amount", "currency", "cartId")
    return [("servicewpay.php", note)], ("get", form["MC_return"], {"cartId": form["cartId"]})


def authorize_net(form, conf, how):
    message = "^".join([form["x_login"], form["x_fp_sequence"], form["x_fp_timestamp"], form["x_amount"], ""])
    expected = hmac.new(conf["key"].encode(), message.encode(), hashlib.md5).hexdigest()
    if not hmac.compare_digest(expected, form.get("x_fp_hash", "")):
        return [], ("error", "the fingerprint does not verify", {})
    trans = str(secrets.randbelow(10**9))
    note = {"x_response_code": "1", "x_trans_id": trans, "x_amount": form["x_amount"],
            "x_currency_code": form.get("x_currency_code", ""), "x_invoice_num": form["x_invoice_num"],
            "x_login": form["x_login"]}
    tamper_fields(note, how, "x_amount", "x_currency_code", "x_invoice_num")
    key = conf["key"] if how != "signature" else "wrong"
    note["x_MD5_Hash"] = md5_upper(key + form["x_login"] + trans + note["x_amount"])
    # The relay response is the shopper's page: the gateway shows what the store answers.
    return [(form["x_relay_url"], note)], ("relay", None, {})


def paypal_standard(form, conf, how):
    note = {"txn_id": secrets.token_hex(8).upper(), "invoice": form["invoice"], "mc_gross": form["amount"],
            "mc_currency": form["currency_code"], "receiver_email": form["business"],
            "payment_status": "Completed"}
    tamper_fields(note, how, "mc_gross", "mc_currency", "invoice")
    if how == "signature":
        note["forged"] = "1"  # never sent from here, so the check answers INVALID
    return [(form["notify_url"], note)], ("get", form["return"], {"invoice": form["invoice"]})


def paypal_express(form, conf, how, server):
    """The shopper at PayPal with the store's token: returned with a payer id. The API answers for that
    token will carry the falsified field."""
    checkout = server.express[form["token"]]
    checkout["tamper"] = how
    token = form["token"] if how != "signature" else "EC-" + secrets.token_hex(8).upper()
    return [], ("get", checkout["RETURNURL"], {"token": token, "PayerID": checkout["payer"]})


def express_paid(server, transaction, invoice, amount, currency):
    """A completed payment to the shop's account, as GetTransactionDetails then answers it."""
    server.transactions[transaction] = {"TRANSACTIONID": transaction, "INVNUM": invoice, "AMT": amount,
                                        "CURRENCYCODE": currency, "PAYMENTSTATUS": "Completed"}


def express_api(fields, conf, server, handler):
    """One NVP call of the store; the answer's fields, or None for an answer that is lost."""
    if [fields.get(k) for k in ("USER", "PWD", "SIGNATURE")] != [conf["user"], conf["password"], conf["signature"]]:
        return {"ACK": "Failure", "L_ERRORCODE0": "10002", "L_SHORTMESSAGE0": "Security error"}
    method = fields.get("METHOD")
    if method == "GetTransactionDetails":
        known = server.transactions.get(fields.get("TRANSACTIONID"))
        if known is None:
            return {"ACK": "Failure", "L_ERRORCODE0": "10004", "L_SHORTMESSAGE0": "Transaction refused"}
        return dict(known, ACK="Success")
    if method == "SetExpressCheckout":
        token = "EC-" + secrets.token_hex(8).upper()
        server.express[token] = dict(fields, payer=secrets.token_hex(6).upper(), tamper="")
        return {"ACK": "Success", "TOKEN": token}
    checkout = server.express.get(fields.get("TOKEN"))
    if checkout is None:
        return {"ACK": "Failure", "L_ERRORCODE0": "10410", "L_SHORTMESSAGE0": "Invalid token"}
    held = {"PAYMENTREQUEST_0_AMT": checkout["PAYMENTREQUEST_0_AMT"],
            "PAYMENTREQUEST_0_CURRENCYCODE": checkout["PAYMENTREQUEST_0_CURRENCYCODE"],
            "PAYMENTREQUEST_0_INVNUM": checkout["PAYMENTREQUEST_0_INVNUM"]}
    tamper_fields(held, checkout["tamper"], "PAYMENTREQUEST_0_AMT", "PAYMENTREQUEST_0_CURRENCYCODE",
                  "PAYMENTREQUEST_0_INVNUM")
    if method == "GetExpressCheckoutDetails":
        return dict(held, ACK="Success", TOKEN=fields["TOKEN"], PAYERID=checkout["payer"])
    if method != "DoExpressCheckoutPayment" or fields.get("PAYERID") != checkout["payer"]:
        return {"ACK": "Failure", "L_ERRORCODE0": "10004", "L_SHORTMESSAGE0": "Invalid request"}
    transaction = secrets.token_hex(8).upper()
    note = {"txn_type": "express_checkout", "txn_id": transaction, "invoice": held["PAYMENTREQUEST_0_INVNUM"],
            "mc_gross": held["PAYMENTREQUEST_0_AMT"], "mc_currency": held["PAYMENTREQUEST_0_CURRENCYCODE"],
            "payment_status": "Completed"}
    server.sent.add(urllib.parse.urlencode(sorted(note.items())))
    server.last["ppec"] = (checkout["PAYMENTREQUEST_0_NOTIFYURL"], note)
    express_paid(server, transaction, note["invoice"], note["mc_gross"], note["mc_currency"])
    if checkout["tamper"] == "lost":
        return None
    if checkout["tamper"] == "early":
        handler.notify("ppec", *server.last["ppec"])
    return {"ACK": "Success", "TOKEN": fields["TOKEN"], "PAYMENTINFO_0_TRANSACTIONID": transaction,
            "PAYMENTINFO_0_AMT": held["PAYMENTREQUEST_0_AMT"],
            "PAYMENTINFO_0_CURRENCYCODE": held["PAYMENTREQUEST_0_CURRENCYCODE"],
            "PAYMENTINFO_0_PAYMENTSTATUS": "Pending" if checkout["tamper"] in ("pending", "early") else "Completed"}


GOOGLE = "http://checkout.google.com/schema/2"


def google_checkout(form, conf, how, merchant=""):
    """The signed cart: Google's new-order and charge-amount notifications, then the shopper's way back."""
    cart = base64.b64decode(form["cart"])
    expected = hmac.new(conf["key"].encode(), cart, hashlib.sha1).digest()
    if merchant != conf["merchant"] or not hmac.compare_digest(expected, base64.b64decode(form["signature"])):
        return [], ("error", "the cart's signature does not verify", {})
    root = ElementTree.fromstring(cart)
    g = {"g": GOOGLE}
    price = root.find("g:shopping-cart/g:items/g:item/g:unit-price", g)
    quantity = int(root.find("g:shopping-cart/g:items/g:item/g:quantity", g).text)
    fields = {"total": "%.2f" % (float(price.text) * quantity), "currency": price.get("currency"),
              "order": root.find("g:shopping-cart/g:merchant-private-data/g:order-id", g).text}
    tamper_fields(fields, how, "total", "currency", "order")
    number = str(10**14 + secrets.randbelow(9 * 10**14))
    amount = '<%s currency="%s">%s</%s>'
    new_order = ('<new-order-notification xmlns="%s" serial-number="%s-00001"><google-order-number>%s'
                 '</google-order-number><shopping-cart><merchant-private-data><order-id>%s</order-id>'
                 '</merchant-private-data></shopping-cart>%s<fulfillment-order-state>NEW</fulfillment-order-state>'
                 '<financial-order-state>REVIEWING</financial-order-state></new-order-notification>'
                 % (GOOGLE, number, number, fields["order"],
                    amount % ("order-total", fields["currency"], fields["total"], "order-total")))
    charged = ('<charge-amount-notification xmlns="%s" serial-number="%s-00005"><google-order-number>%s'
               '</google-order-number>%s%s</charge-amount-notification>'
               % (GOOGLE, number, number,
                  amount % ("latest-charge-amount", fields["currency"], fields["total"], "latest-charge-amount"),
                  amount % ("total-charge-amount", fields["currency"], fields["total"], "total-charge-amount")))
    key = conf["key"] if how != "signature" else "not-" + conf["key"]
    auth = "Basic " + base64.b64encode((conf["merchant"] + ":" + key).encode()).decode()
    xml = lambda text: ('<?xml version="1.0" encoding="UTF-8"?>\n' + text).encode()
    headers = {"Content-Type": "application/xml; charset=UTF-8", "Authorization": auth}
    back = root.find("g:checkout-flow-support/g:merchant-checkout-flow-support/g:continue-shopping-url", g).text
    return ([("servicegc.php", (xml(new_order), headers)), ("servicegc.php", (xml(charged), headers))],
            ("get", back, {}))


GATEWAYS = {"2co": two_checkout, "wpay": worldpay, "authnet": authorize_net, "ppwps": paypal_standard,
            "ppec": paypal_express, "gc": google_checkout}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        sys.stderr.write("%s\n" % (fmt % args))

    answer = http_server.Handler.answer

    def form(self):
        length = int(self.headers.get("Content-Length") or 0)
        return dict(urllib.parse.parse_qsl(self.rfile.read(length).decode("utf-8"), keep_blank_values=True))

    def record(self, name, entry):
        with open(os.path.join(self.server.log_dir, name), "a") as out:
            out.write(json.dumps(entry) + "\n")

    def notify(self, gateway, target, fields, replayed=True):
        """Posts a notification: form fields, or a body with its headers; replayed: the one a replay sends."""
        url = target if "://" in target else self.server.conf["store"] + target
        if gateway == "ppwps" and "forged" not in fields:
            self.server.sent.add(urllib.parse.urlencode(sorted(fields.items())))
        if isinstance(fields, dict):
            body, headers = urllib.parse.urlencode(fields).encode(), {}
        else:
            body, headers = fields
        request = urllib.request.Request(url, data=body, headers=headers, method="POST")
        try:
            with urllib.request.urlopen(request, timeout=scaled(30)) as reply:
                status, body = reply.status, reply.read()
        except urllib.error.HTTPError as error:
            status, body = error.code, error.read()
        if replayed:
            self.server.last[gateway] = (target, fields)
        logged = fields if isinstance(fields, dict) else fields[0].decode("utf-8")
        self.record("notifications.jsonl", {"gateway": gateway, "url": url, "fields": logged, "status": status,
                                            "body": body.decode("utf-8", "replace")})
        return status, body

    def do_POST(self):
        # Read on every request: the test writes it once the store's address is known.
        with open(self.server.config_path) as source:
            self.server.conf = json.load(source)
        path, _, query = self.path.partition("?")
        params = dict(urllib.parse.parse_qsl(query))
        parts = path.strip("/").split("/")
        if parts == ["reset"]:
            self.server.sent, self.server.last, self.server.express = set(), {}, {}
            self.server.transactions = {}
            for name in ("forms.jsonl", "notifications.jsonl"):
                open(os.path.join(self.server.log_dir, name), "w").close()
            return self.answer(200, b"")
        if parts == ["ppwps", "validate"]:
            fields = self.form()
            fields.pop("cmd", None)
            known = urllib.parse.urlencode(sorted(fields.items())) in self.server.sent
            return self.answer(200, b"VERIFIED" if known else b"INVALID")
        if parts == ["ppec", "nvp"] and "ppec" in self.server.conf:
            reply = express_api(self.form(), self.server.conf["ppec"], self.server, self)
            if reply is None:
                return self.answer(500, b"")
            return self.answer(200, urllib.parse.urlencode(reply).encode())
        if len(parts) not in (2, 3) or parts[1] not in GATEWAYS or parts[1] not in self.server.conf:
            return self.answer(404, b"no such gateway")
        gateway = parts[1]
        if parts[0] == "notify" and "to" in params:
            fields = self.form()
            self.server.sent.add(urllib.parse.urlencode(sorted(fields.items())))
            if gateway == "ppec" and params.get("ours"):
                express_paid(self.server, fields.get("txn_id", ""), fields.get("invoice", ""),
                             fields.get("mc_gross", ""), fields.get("mc_currency", ""))
            status, body = self.notify(gateway, params["to"], fields, replayed=False)
            return self.answer(200, ("store answered %d" % status).encode())
        if parts[0] == "replay":
            if gateway not in self.server.last:
                return self.answer(409, b"nothing to replay")
            status, body = self.notify(gateway, *self.server.last[gateway])
            return self.answer(200, ("store answered %d" % status).encode())
        if parts[0] != "pay":
            return self.answer(404, b"unknown route")
        form = self.form()
        self.record("forms.jsonl", {"gateway": gateway, "fields": form})
        extra = {"ppec": (self.server,), "gc": tuple(parts[2:3])}.get(gateway, ())
        try:
            notifications, (kind, url, back) = GATEWAYS[gateway](form, self.server.conf[gateway],
                                                                  params.get("tamper", ""), *extra)
        except KeyError as missing:
            return self.answer(400, ("the payment form lacks %s" % missing).encode())
        if kind == "error":
            return self.answer(400, url.encode())
        for notification in notifications:
            status, body = self.notify(gateway, *notification)
        if kind == "relay":
            return self.answer(200, body, {"Content-Type": "text/html; charset=utf-8"})
        separator = "&" if "?" in url else "?"
        return self.answer(302, b"", {"Location": url + separator + urllib.parse.urlencode(back)})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--config", required=True)
    parser.add_argument("--log", required=True)
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.config_path = args.config
    server.log_dir = args.log
    server.sent = set()
    server.last = {}
    server.express = {}  # Express Checkout's tokens: the store's request, the payer and how to falsify
    server.transactions = {}  # Express Checkout's payments to the shop's account, by transaction
    server.serve_forever()


if __name__ == "__main__":
    main()
