var s: string; i: Integer;
procedure P(Sender: TObject);
begin
  s := Trim('  12,50 ');
  i := Pos(',', s);
  if i = 0 then i := Length(s) + 1;
end;
begin
  P(nil);
end.
